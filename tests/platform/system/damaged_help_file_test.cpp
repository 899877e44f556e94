// Damaged help files are refused with a message, and the program goes on:
// every length and offset is checked against the file, and every field the
// help library divides by, before the library is given the file.
#include "support/damaged_help_files.h"

#include "support/responder.h"
#include "platform/system/chm_file.h"
#include "platform/system/help_engine.h"
#include "platform/system/html_help.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>

using help_engine::ChmFile;

namespace {

const std::string help_file = PLOTWISE_BIN_DIR "/vekta_Help.chm";

std::string written(const QTemporaryDir& dir, const DamagedHelpFile& damaged)
{
    const std::string path = dir.filePath(QString::fromStdString(damaged.name)).toStdString();
    std::ofstream(path, std::ios::binary) << damaged.bytes;
    return path;
}

} // namespace

TEST(DamagedHelpFile, EachCopyIsRefusedAndSaysWhy)
{
    const auto copies = damaged_help_files(help_file);
    ASSERT_EQ(copies.size(), 11u) << "the built help file has the layout the copies are made from";
    QTemporaryDir dir;
    for (const DamagedHelpFile& damaged : copies) {
        SCOPED_TRACE(damaged.name);
        std::string why;
        EXPECT_FALSE(ChmFile::open(written(dir, damaged), &why));
        EXPECT_NE(why.find(damaged.fault), std::string::npos) << why;
    }
    // The file they are made from reads.
    std::string why;
    EXPECT_TRUE(ChmFile::open(help_file, &why)) << why;
}

TEST(DamagedHelpFile, EveryCommandOnItShowsTheMessageOpensNothingAndGoesOn)
{
    const auto copies = damaged_help_files(help_file);
    ASSERT_FALSE(copies.empty());
    QTemporaryDir dir;
    for (const DamagedHelpFile& damaged : copies) {
        SCOPED_TRACE(damaged.name);
        const std::string path = written(dir, damaged);
        for (std::uint32_t command : {HH_DISPLAY_TOC, HH_DISPLAY_INDEX, HH_HELP_CONTEXT}) {
            QString text, title;
            forms::Responder::push([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                text = box->text();
                title = box->windowTitle();
                forms::Responder::click(box, "ok");
            });
            const std::string argument = path + ">basic";
            EXPECT_EQ(HtmlHelpA(0, argument.c_str(), command, 1030), 0);
            EXPECT_EQ(forms::Responder::pending(), 0u);
            EXPECT_EQ(title, "HTML Help");
            EXPECT_TRUE(text.startsWith(QString::fromStdString(path + " "))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(", so it cannot be shown.")) << text.toStdString();
            EXPECT_NE(text.toStdString().find(damaged.fault), std::string::npos) << text.toStdString();
            EXPECT_TRUE(help_engine::open_viewers().empty());
        }
    }
    // The sound file opens afterwards as ever.
    const std::int32_t h = HtmlHelpA(0, (help_file + ">basic").c_str(), HH_DISPLAY_TOC, 0);
    EXPECT_NE(h, 0);
    HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
    QApplication::processEvents();
}
