// Damaged help files are refused with a message, or read as the sound file
// reads, and the program goes on. Each copy is read in a child process under
// a time bound, so a reader that crashes or hangs on one fails that copy's
// test by name and the other tests still run.
#include "support/damaged_help_files.h"
#include "support/help_file_probe.h"
#include "support/responder.h"
#include "support/system_box.h"

#include "platform/system/help_engine.h"
#include "platform/system/html_help.h"

#include <QApplication>
#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>

namespace {

const std::string help_file = PLOTWISE_BIN_DIR "/vekta_Help.chm";

// The built file as it reads, found once.
const HelpFileReading& built_reading()
{
    static const HelpFileReading r = read_help_file_in_child([] { return help_file; });
    return r;
}

} // namespace

class DamagedHelpCopy : public ::testing::TestWithParam<DamagedHelpFile> {
protected:
    // The copy written into the test's folder (in the child that reads it).
    std::string written() const
    {
        const std::string bytes = damaged_help_file_bytes(help_file, GetParam().name);
        if (bytes.empty())
            return {};
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
        return path_;
    }

    QTemporaryDir dir_;
    std::string path_ = dir_.filePath(QString::fromStdString(GetParam().name)).toStdString();
};

TEST(DamagedHelpFiles, TheBuiltFileReadsAndEveryCopyCanBeMade)
{
    ASSERT_EQ(built_reading().outcome, HelpFileReading::Outcome::read) << built_reading();
    EXPECT_GE(built_reading().stored.size(), 20u);
    for (const auto& [path, bytes] : built_reading().stored)
        EXPECT_FALSE(bytes.starts_with("unreadable")) << path << ": " << bytes;
    ASSERT_EQ(damaged_help_files().size(), 19u);
    for (const DamagedHelpFile& d : damaged_help_files())
        EXPECT_FALSE(damaged_help_file_bytes(help_file, d.name).empty())
            << d.name << ": the built help file has the layout the copy is made from";
}

TEST_P(DamagedHelpCopy, IsRefusedWithItsFaultOrReadsAsTheBuiltFile)
{
    const HelpFileReading r = read_help_file_in_child([this] { return written(); });
    if (GetParam().fault.empty()) {
        ASSERT_EQ(r.outcome, HelpFileReading::Outcome::read) << r;
        EXPECT_EQ(r.stored.size(), built_reading().stored.size());
        for (const auto& [path, bytes] : built_reading().stored) {
            const auto it = r.stored.find(path);
            ASSERT_NE(it, r.stored.end()) << path;
            if (path == GetParam().unreadable)
                EXPECT_EQ(it->second, "unreadable: has damaged compressed data");
            else
                EXPECT_TRUE(it->second == bytes) << path << " reads otherwise";
        }
    } else {
        ASSERT_EQ(r.outcome, HelpFileReading::Outcome::refused) << r;
        EXPECT_EQ(r.why, GetParam().fault);
    }
}

TEST_P(DamagedHelpCopy, EveryCommandOnItShowsTheMessageOrTheFileAndGoesOn)
{
    // Only once a child has read it safely is the copy opened here.
    const HelpFileReading r = read_help_file_in_child([this] { return written(); });
    ASSERT_TRUE(r.outcome == HelpFileReading::Outcome::refused || r.outcome == HelpFileReading::Outcome::read) << r;
    const std::string argument = path_ + ">basic";
    // The contents, the index, and the topic of context number 1030.
    const std::pair<std::uint32_t, std::intptr_t> commands[] = {{HH_DISPLAY_TOC, 0},
                                                                {HH_DISPLAY_INDEX, 0},
                                                                {HH_HELP_CONTEXT, 1030}};
    for (const auto& [command, data] : commands) {
        SCOPED_TRACE(command);
        if (GetParam().fault.empty()) {
            EXPECT_NE(HtmlHelpA(0, argument.c_str(), command, data), 0);
            EXPECT_EQ(help_engine::open_viewers().size(), 1u);
            HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
            QApplication::processEvents();
            continue;
        }
        QString title, text;
        answer_next_system_box(title, text);
        EXPECT_EQ(HtmlHelpA(0, argument.c_str(), command, data), 0);
        EXPECT_EQ(forms::Responder::pending(), 0u);
        EXPECT_EQ(title, "HTML Help");
        EXPECT_EQ(text.toStdString(), path_ + " " + GetParam().fault + ", so it cannot be shown.");
        EXPECT_TRUE(help_engine::open_viewers().empty());
    }
    // The sound file opens afterwards as ever.
    EXPECT_NE(HtmlHelpA(0, (help_file + ">basic").c_str(), HH_DISPLAY_TOC, 0), 0);
    HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedHelpCopy, ::testing::ValuesIn(damaged_help_files()),
                         [](const auto& info) { return test_name_of(info.param); });
