// The help class's registration of help files and its checks of the help
// engine's version, each on a fresh registry.
#include "graph/help/help_fixture.h"

#include "platform/com/registry.h"
#include "platform/system/file_version.h"
#include "platform/system/help_engine.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* help_key = "Software\\Microsoft\\Windows\\HTML Help";

// Reads the hive directly instead of asking the help class, so the tests see what was really
// written. An unreadable hive and a missing value both give an empty optional.
std::optional<std::string> registered_folder(const std::string& name)
{
    com::RegistryHive h;
    if (com::failed(com::read_hive(com::Hive::local_machine, h)))
        return std::nullopt;
    return h.string_value(help_key, name);
}

// A component file that carries a version record.
std::string component(const fs::path& folder, const char* name, const std::string& record)
{
    const fs::path p = folder / name;
    // Opening truncates, so a second call with the same folder and name replaces the earlier
    // component, which the minimum-configuration test relies on.
    std::ofstream out(p, std::ios::binary);
    // The record begins 15 bytes into the file, so a reader has to search for it and cannot expect
    // it at the start.
    out << "component code ";
    out << record;
    return p.string();
}

// ASSERT_TRUE needs a function that returns void, and its failure ends this helper but not the
// calling test. The empty value name stands for the key's default value.
void register_components(const std::string& engine, const std::string& renderer)
{
    ASSERT_TRUE(com::succeeded(com::edit_hive(com::Hive::classes_root, [&](com::RegistryHive& h) {
        h.set_value(help_engine::engine_class_key, "", engine);
        return h.set_value(help_engine::renderer_class_key, "", renderer);
    })));
}

} // namespace

TEST_F(HelpClass, RegistersChecksAndUnregistersAHelpFile)
{
    EXPECT_FALSE(help.HHCheckRegistry("").has_value());
    // HHRegister and HHUnRegister take the name by reference and, when they succeed, cut it down
    // to the bare file name. The refused HHUnRegister below has to leave the path in place,
    // because HHRegister turns down a name without one.
    std::string name = help_file;
    expect_boxes();
    help.HHUnRegister(name);
    EXPECT_EQ(boxes, (std::vector{box("The file " + help_file +
                                          " is not registered.  "
                                          "HHUnRegister will not be run as no action need be taken.",
                                      64)}));

    help.HHRegister(name);
    EXPECT_EQ(name, "vekta_Help.chm");
    EXPECT_EQ(registered_folder("vekta_Help.chm"), folder.string() + "/");
    // The result is false even for a file just registered; what the check found is read from the
    // HHReg getters below. The lookup ignores case, and HHRegFileName gives back the spelling
    // asked for, not the registered one.
    EXPECT_EQ(help.HHCheckRegistry("VEKTA_HELP.chm"), false);
    EXPECT_EQ(help.HHRegFileName(), "VEKTA_HELP.chm");
    EXPECT_EQ(help.HHRegFilePath(), folder.string() + "/");
    EXPECT_TRUE(help.HHRegFileExists());

    // A registered bare name resolves to its registered folder.
    const fs::path elsewhere = registry.folder() / "other";
    fs::create_directories(elsewhere);
    fs::copy_file(help_file, elsewhere / "Library.chm");
    std::string library = (elsewhere / "Library.chm").string();
    help.HHRegister(library);
    // Library.chm does not exist in the program folder, so the registry alone can lead to it. The
    // name goes in with a small l and comes back as the full path in the registered spelling.
    std::string bare = "library.chm";
    EXPECT_TRUE(help.EnsureFileExists(bare));
    EXPECT_EQ(bare, (elsewhere / "Library.chm").string());

    boxes.clear();
    name = help_file;
    expect_boxes();
    help.HHRegister(name);
    EXPECT_EQ(boxes, (std::vector{box("The file " + help_file +
                                          " is already registered.  "
                                          "HHRegister will not be run as no action need be taken.",
                                      64)}));

    help.HHUnRegister(name);
    EXPECT_EQ(name, "vekta_Help.chm");
    EXPECT_FALSE(registered_folder("vekta_Help.chm"));
    // Unregistering also empties the result of the lookup, while the Library.chm value under the
    // same key stays.
    EXPECT_EQ(help.HHRegFileName(), "");
    EXPECT_FALSE(help.HHRegFileExists());
    EXPECT_EQ(registered_folder("Library.chm"), elsewhere.string() + "/");

    // A folder written as an expandable string is read with the environment's values.
    ::setenv("PLOTWISE_TEST_HELP_FOLDER", folder.c_str(), 1);
    ASSERT_TRUE(com::succeeded(com::edit_hive(com::Hive::local_machine, [](com::RegistryHive& h) {
        return h.set_value(help_key, "expanded.chm", com::ExpandableString{"%PLOTWISE_TEST_HELP_FOLDER%/"});
    })));
    // HHRegFileExists looks on the disk, so the expanded folder must really hold a file of this
    // name.
    fs::copy_file(help_file, folder / "expanded.chm");
    help.HHCheckRegistry("expanded.chm");
    EXPECT_EQ(help.HHRegFilePath(), folder.string() + "/");
    EXPECT_TRUE(help.HHRegFileExists());
    ::unsetenv("PLOTWISE_TEST_HELP_FOLDER");
}

TEST_F(HelpClass, RegistrationRefusesWhatItCannotWrite)
{
    struct Case {
        std::string name;
        std::vector<SystemBox> shown;
    };
    const Case cases[] = {
        {"notes.txt", {box("notes.txt is not a valid HTML Help file.", 48)}},
        {"vekta_Help.chm", {box("Cannot register vekta_Help.chm without having a supplied path.\"", 48)}},
        {(folder / "gone.chm").string(),
         {box("The file " + (folder / "gone.chm").string() +
                  " does not exist.\nPlease make sure the correct path and file name have been specified.",
              48)}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // HHRegister may rewrite its argument, so it gets a copy and the const table stays usable
        // for the comparison.
        std::string name = c.name;
        expect_boxes(static_cast<int>(c.shown.size()));
        help.HHRegister(name);
        EXPECT_EQ(boxes, c.shown) << c.name;
    }
    std::string empty;
    help.HHRegister(empty);
    help.HHUnRegister(empty);

    // A registry that cannot be written: under a plain file no hive can be made.
    const fs::path blocker = registry.folder() / "plain-file";
    std::ofstream(blocker) << "x";
    ::setenv("PLOTWISE_REGISTRY_DIR", (blocker / "registry").c_str(), 1);
    boxes.clear();
    std::string name = help_file;
    expect_boxes();
    help.HHRegister(name);
    EXPECT_EQ(boxes, (std::vector{box("HTML Help Class: HHRegister Error", 48)}));
    ::setenv("PLOTWISE_REGISTRY_DIR", registry.folder().c_str(), 1);
    // The variable has to point back to the scratch folder before this read: a hive that cannot be
    // read also gives an empty optional, and the check would then prove nothing.
    EXPECT_FALSE(registered_folder("vekta_Help.chm"));
}

TEST_F(HelpClass, VersionChecksOnAFreshRegistryReportWhatIsMissing)
{
    // HHInstalled answers without a box; the two boxes recorded below come from HHVersion and
    // IEVersion, in that order.
    EXPECT_FALSE(help.HHInstalled());
    expect_boxes(2);
    EXPECT_EQ(help.HHVersion(), "");
    EXPECT_EQ(help.IEVersion(), "");
    EXPECT_EQ(boxes, (std::vector{box("Hhctrl.ocx is not registered.  Please install HTML Help.", 16),
                                  box("Shdocvw.dll is not registered.  Please install Internet Explorer.", 16)}));

    // The keys now exist but name files that do not, which gives a different message from a
    // missing key.
    register_components((folder / "gone.ocx").string(), (folder / "gone.dll").string());
    boxes.clear();
    expect_boxes(2);
    help.HHVersion();
    help.IEVersion();
    EXPECT_EQ(boxes, (std::vector{box("Hhctrl.ocx is not in its registered location.  Please reinstall HTML Help.", 16),
                                  box("Internet Explorer is not in its registered location.  "
                                      "Please reinstall Internet Explorer.",
                                      16)}));
}

TEST_F(HelpClass, TheRegisteredEngineIsFoundWithItsVersion)
{
    ASSERT_TRUE(help_engine::register_help_engine());
    EXPECT_TRUE(help.HHInstalled());
    EXPECT_EQ(help.HHVersion(), "4.74.8702.00");
    EXPECT_EQ(help.HHFriendlyName(), "1.3");
    // The page renderer carries no version of its own.
    EXPECT_EQ(help.IEVersion(), "");
    EXPECT_EQ(help.IEFriendlyName(), "unknown");
    EXPECT_TRUE(boxes.empty());

    // Installed means readable: a hive that may not be written still answers.
    const fs::path hive = com::hive_file(com::Hive::local_machine);
    // The folder is locked as well as the hive, since a file in a writable folder could still be
    // replaced by a new one.
    fs::permissions(hive, fs::perms::owner_read);
    fs::permissions(registry.folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(help.HHInstalled());
    fs::permissions(registry.folder(), fs::perms::owner_all);
    fs::permissions(hive, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HelpClass, MinimumConfigurationComparesVersionsPartByPart)
{
    const std::string engine = component(folder, "hhctrl.ocx", version_record_bytes(4, 74, 8702, 0));
    const std::string renderer = component(folder, "shdocvw.dll", version_record_bytes(5, 0, 2919, 3800));
    register_components(engine, renderer);
    // The first argument sets the minimum for the engine and the second the one for the renderer;
    // both must be met.
    EXPECT_TRUE(help.HHVerifyMinConfig(26, 273));
    EXPECT_EQ(help.HHVersion(), "4.74.8702.00");
    EXPECT_EQ(help.IEVersion(), "5.00.2919.3800");
    EXPECT_EQ(help.HHFriendlyName(), "1.3");
    EXPECT_EQ(help.IEFriendlyName(), "5.x (Windows 2000 RC2, build 5.00.2128)");

    // The installed files are unchanged, yet the component that falls short of the minimum asked
    // for now has the friendly name "unknown".
    EXPECT_FALSE(help.HHVerifyMinConfig(27, 273));
    EXPECT_EQ(help.HHFriendlyName(), "unknown");
    EXPECT_FALSE(help.HHVerifyMinConfig(26, 274));
    EXPECT_EQ(help.IEFriendlyName(), "unknown");

    // 800 is below 3800 and 10 above 4, though not as texts.
    component(folder, "shdocvw.dll", version_record_bytes(5, 0, 2919, 800));
    // Both files are overwritten at their registered paths, so the class has to read the versions
    // again. The older renderer still meets 272 but no longer 273.
    component(folder, "hhctrl.ocx", version_record_bytes(10, 0, 0, 0));
    EXPECT_TRUE(help.HHVerifyMinConfig(26, 272));
    EXPECT_EQ(help.HHVersion(), "10.00.0000");
    EXPECT_FALSE(help.HHVerifyMinConfig(26, 273));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpClass, ARegisteredPathIsReadAsTheFileSystemSpellsIt)
{
    const fs::path engine_folder = folder / "Engine~1";
    fs::create_directories(engine_folder);
    component(engine_folder, "hhctrl.ocx", version_record_bytes(4, 73, 8561, 0));
    // Both keys lead to the same file, each in a spelling that differs from the one on disk, so
    // IEVersion reports the engine's version too.
    register_components(folder.string() + "/ENGINE~1/HHCTRL.OCX", folder.string() + "/engine~1/hhctrl.ocx");
    EXPECT_EQ(help.HHVersion(), "4.73.8561.00");
    EXPECT_EQ(help.HHFriendlyName(), "1.22");
    EXPECT_EQ(help.IEVersion(), "4.73.8561.00");
    EXPECT_TRUE(boxes.empty());
}

TEST(VersionCompare, PartByPartAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> result;
    } const cases[] = {
        {"4.74.8702.00", "4.74.8702", 0},       {"5.00.2919.800", "5.00.2919.3800", -1}, {"10.00.0000", "4.74.8702", 1},
        {"5.0.2717.2000", "5.00.2717.2000", 0}, {"4.72.3110.0300", "4.72.3110.03", 297}, {"", "1.0", std::nullopt},
        {"unknown", "1.0", std::nullopt},       {"1..2", "1.2", std::nullopt},           {"1.2", "1.2.0.1", -1},
    };
    for (const auto& c : cases) {
        auto r = compare_versions(c.a, c.b);
        // For unequal versions the sign alone is compared: 0300 against 03 is listed as 300 - 3 =
        // 297, but a result of 1 would pass too. An unexpectedly empty result goes to the else
        // branch, where it fails without being dereferenced.
        if (c.result && *c.result != 0 && r)
            EXPECT_EQ(*r > 0, *c.result > 0) << c.a << " vs " << c.b;
        else
            EXPECT_EQ(r, c.result) << c.a << " vs " << c.b;
    }
}

TEST_F(HelpClass, HelpFileChoices)
{
    // The fixture's folder holds no Library.chm, so the path is put together without a look at the
    // disk. Choice 2 comes back without a folder, and 0 and 3 give an empty text.
    EXPECT_EQ(help.HHSetHelpFile(1), folder.string() + "/Library.chm");
    EXPECT_EQ(help.HHSetHelpFile(2), "Library.txt");
    EXPECT_EQ(help.HHSetHelpFile(3), "");
    EXPECT_EQ(help.HHSetHelpFile(0), "");
}
