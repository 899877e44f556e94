// The help engine's registration, the version record its file carries, and
// the system services the help class stands on.
#include "platform/com/registry.h"
#include "platform/com/scratch_registry.h"
#include "support/responder.h"
#include "platform/system/file_search.h"
#include "platform/system/file_version.h"
#include "platform/system/help_engine.h"
#include "platform/system/registry_key.h"
#include "platform/system/system_message.h"

#include <QMessageBox>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(HelpEngineRegistration, WritesTheEntriesThatNameTheEngineOnce)
{
    ScratchRegistry registry;
    ASSERT_TRUE(help_engine::register_help_engine());
    com::RegistryHive classes, machine;
    ASSERT_TRUE(com::succeeded(com::read_hive(com::Hive::classes_root, classes)));
    ASSERT_TRUE(com::succeeded(com::read_hive(com::Hive::local_machine, machine)));
    EXPECT_EQ(classes.string_value(help_engine::engine_class_key), help_engine::engine_file());
    EXPECT_EQ(classes.string_value(help_engine::renderer_class_key), help_engine::renderer_file());
    EXPECT_TRUE(fs::exists(help_engine::renderer_file()));
    EXPECT_EQ(machine.subkey_names(help_engine::type_library_key).size(), 1u);
    const auto written = fs::last_write_time(com::hive_file(com::Hive::classes_root));
    ASSERT_TRUE(help_engine::register_help_engine());
    EXPECT_EQ(fs::last_write_time(com::hive_file(com::Hive::classes_root)), written);
}

TEST(FileVersion, TheEnginesFileCarriesItsVersion)
{
    auto info = read_version_info(help_engine::engine_file());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->file_version_ms, (4u << 16) | 74u);
    EXPECT_EQ(info->file_version_ls, 8702u << 16);
    EXPECT_GT(version_info_size(help_engine::engine_file()), 0u);
}

TEST(FileVersion, ReadsARecordAnywhereAndNothingWithoutOne)
{
    ScratchRegistry scratch;
    const fs::path with = scratch.folder() / "with.bin";
    const fs::path without = scratch.folder() / "without.bin";
    {
        std::ofstream out(with, std::ios::binary);
        out << "FILEVER" << '\0' << "decoy without a record; ";
        out << version_record_bytes(5, 0, 2919, 3800);
        std::ofstream(without, std::ios::binary) << "FILEVER" << '\0' << "short";
    }
    auto info = read_version_info(with.string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->file_version_ms, 5u << 16);
    EXPECT_EQ(info->file_version_ls, (2919u << 16) | 3800u);
    EXPECT_FALSE(read_version_info(without.string()));
    EXPECT_EQ(version_info_size(without.string()), 0u);
    EXPECT_FALSE(read_version_info((scratch.folder() / "absent").string()));
}

TEST(FileSearch, FindsNamesWithoutRegardToCase)
{
    ScratchRegistry scratch;
    fs::create_directories(scratch.folder() / "Help Files");
    std::ofstream(scratch.folder() / "Help Files" / "vekta_Help.chm") << "x";
    const std::string base = scratch.folder().string();
    EXPECT_EQ(find_file(base + "/Help Files/vekta_help.CHM"), base + "/Help Files/vekta_Help.chm");
    EXPECT_EQ(find_file(base + "/Help Files/vekta_Help.chm"), base + "/Help Files/vekta_Help.chm");
    EXPECT_FALSE(find_file(base + "/Help Files/other.chm"));
    EXPECT_FALSE(find_file(""));
    EXPECT_EQ(long_path_name(base + "/help files/VEKTA_HELP.chm"), base + "/Help Files/vekta_Help.chm");
    EXPECT_EQ(long_path_name(base + "/none/vekta_Help.chm"), "");
}

TEST(FileSearch, ExpandsEnvironmentStrings)
{
    ::setenv("PLOTWISE_TEST_FOLDER", "/opt/help", 1);
    ::unsetenv("PLOTWISE_TEST_UNSET");
    const std::pair<const char*, const char*> cases[] = {
        {"%PLOTWISE_TEST_FOLDER%\\hh.ocx", "/opt/help\\hh.ocx"},
        {"%PLOTWISE_TEST_UNSET%\\x", "%PLOTWISE_TEST_UNSET%\\x"},
        {"a%%b", "a%%b"},
        {"%PLOTWISE_TEST_UNSET% and %PLOTWISE_TEST_FOLDER%", "%PLOTWISE_TEST_UNSET% and /opt/help"},
        {"50% off", "50% off"},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(expand_environment_strings(in), out) << in;
    ::unsetenv("PLOTWISE_TEST_FOLDER");
}

TEST(RegistryKey, ReadsWritesAndDeletesWithItsRights)
{
    ScratchRegistry registry;
    EXPECT_FALSE(RegistryKey::open(com::Hive::local_machine, "Software\\Help", RegistryAccess::read));
    auto made = RegistryKey::create(com::Hive::local_machine, "Software\\Help");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->set_string("a.chm", "/x/"));
    auto reader = RegistryKey::open(com::Hive::local_machine, "software\\help", RegistryAccess::read);
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->values().size(), 1u);
    EXPECT_EQ(reader->values()[0].name, "a.chm");
    EXPECT_EQ(reader->values()[0].text, "/x/");
    EXPECT_FALSE(reader->set_string("b.chm", "/y/"));
    EXPECT_FALSE(reader->delete_value("a.chm"));
    EXPECT_TRUE(made->delete_value("a.chm"));
    EXPECT_FALSE(made->delete_value("a.chm"));
    EXPECT_TRUE(reader->values().empty());
}

TEST(RegistryKey, AReadOnlyHiveOpensForReadingOnly)
{
    ScratchRegistry registry;
    ASSERT_TRUE(RegistryKey::create(com::Hive::local_machine, "Software\\Help"));
    const fs::path hive = com::hive_file(com::Hive::local_machine);
    fs::permissions(hive, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(registry.folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(RegistryKey::open(com::Hive::local_machine, "Software\\Help", RegistryAccess::read));
    // A process that may write anywhere (root) is not stopped by the modes.
    const bool can_write = ::access(registry.folder().c_str(), W_OK) == 0;
    EXPECT_EQ(RegistryKey::open(com::Hive::local_machine, "Software\\Help", RegistryAccess::all).has_value(),
              can_write);
    fs::permissions(registry.folder(), fs::perms::owner_all);
    fs::permissions(hive, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SystemMessage, ShowsItsCaptionTextAndIcon)
{
    const std::pair<int, QMessageBox::Icon> cases[] = {{16, QMessageBox::Critical},
                                                       {48, QMessageBox::Warning},
                                                       {64, QMessageBox::Information},
                                                       {0, QMessageBox::NoIcon}};
    for (auto [style, icon] : cases) {
        QString caption, text;
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        forms::Responder::push([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            shown = box->icon();
            forms::Responder::click(box, "ok");
        });
        EXPECT_EQ(show_system_message("line one\nline two", "HTML Help Class", style), 1);
        EXPECT_EQ(caption, "HTML Help Class");
        EXPECT_EQ(text, "line one\nline two");
        EXPECT_EQ(shown, icon) << style;
    }
    EXPECT_EQ(forms::Responder::pending(), 0u);
}
