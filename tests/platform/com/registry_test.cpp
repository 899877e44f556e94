/*
 * Exercises the registry hive, its text form on disk and the script that fills it. Some tests stay
 * in memory and pass a RegistryHive through set_value, text and parse; the others go through files
 * with save, load, edit_hive and read_hive. Those that touch files build a ScratchRegistry first,
 * because hive_file follows the environment variable it sets. Expected texts and fault messages
 * are spelled out in full, so a change to the hive format or its wording has to be made here as
 * well.
 */
#include "platform/com/registry.h"
#include "platform/com/registry_script.h"
#include "scratch_registry.h"
#include "support/persons_copies.h"

#include <fstream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
#include <sstream>

using namespace com;

TEST(Registry, KeysAndValuesCompareWithoutCase)
{
    RegistryHive h;
    // An empty value name stands for the key's default value, which the hive text writes as @.
    ASSERT_EQ(h.set_value("CLSID\\{A}\\InprocServer32", "", std::string("/lib/x.so")), S_OK);
    ASSERT_EQ(h.set_value("CLSID\\{A}\\InprocServer32", "ThreadingModel", std::string("Apartment")), S_OK);
    EXPECT_TRUE(h.key_exists("clsid\\{a}"));
    EXPECT_EQ(h.string_value("CLSID\\{A}\\INPROCSERVER32"), "/lib/x.so");
    EXPECT_EQ(h.string_value("CLSID\\{A}\\InprocServer32", "threadingmodel"), "Apartment");
    // This key came into being only as the parent of InprocServer32. It exists but has no default
    // value, so the answer is an empty optional and not an empty string.
    EXPECT_FALSE(h.string_value("CLSID\\{A}", "").has_value());
    // Unescaped, this path has two separators in a row and so an empty name between them. The next
    // one holds a line break, which is refused in a key name too.
    EXPECT_EQ(h.create_key("a\\\\b"), E_INVALIDARG);
    EXPECT_EQ(h.create_key("a\nb"), E_INVALIDARG);
}

TEST(Registry, DeletingAKeyTakesItsContentsAndLeavesItsParent)
{
    RegistryHive h;
    // One call makes the whole chain of missing keys, from CLSID down to 1.
    h.set_value("CLSID\\{A}\\MiscStatus\\1", "", std::string("131473"));
    h.create_key("CLSID\\{B}");
    EXPECT_TRUE(h.delete_key("CLSID\\{A}"));
    EXPECT_FALSE(h.key_exists("CLSID\\{A}\\MiscStatus\\1"));
    EXPECT_TRUE(h.key_exists("CLSID\\{B}"));
    // The result tells whether there was a key to delete, so a second delete gives false.
    EXPECT_FALSE(h.delete_key("CLSID\\{A}"));
}

TEST(Registry, SavedHiveReadsBackAndLeavesNoTemporaryFile)
{
    ScratchRegistry scratch;
    RegistryHive h;
    // The key name holds a quote and a closing bracket, and the value a backslash, quotes and a
    // line break. The hive text uses these characters for its own structure, so they survive only
    // if save escapes them and load undoes it.
    h.set_value("Odd \"key\"]", "", std::string("back\\slash \"quoted\"\nnext line"));
    h.set_value("Odd \"key\"]", "Number", std::uint32_t{0x20000});
    h.set_value("Odd \"key\"]", "Path", ExpandableString{"%HOME%\\help"});
    h.set_value("Odd \"key\"]", "Gone", std::string("x"));
    EXPECT_TRUE(h.delete_value("Odd \"key\"]", "gone"));
    EXPECT_FALSE(h.delete_value("Odd \"key\"]", "gone"));
    EXPECT_FALSE(h.delete_value("No key", "gone"));
    ASSERT_EQ(h.save(Hive::classes_root), S_OK);

    RegistryHive back;
    ASSERT_EQ(back.load(Hive::classes_root), S_OK);
    EXPECT_EQ(back.string_value("Odd \"key\"]"), "back\\slash \"quoted\"\nnext line");
    EXPECT_EQ(std::get<std::uint32_t>(*back.value("Odd \"key\"]", "Number")), 0x20000u);
    EXPECT_EQ(back.value("Odd \"key\"]", "Path"), RegistryValue(ExpandableString{"%HOME%\\help"}));
    // string_value answers for plain strings only; an ExpandableString has to be fetched with
    // value.
    EXPECT_FALSE(back.string_value("Odd \"key\"]", "Path"));
    // Four values were set and Gone was deleted before the save. The default value counts as a
    // name too, which makes three.
    EXPECT_EQ(back.value_names("Odd \"key\"]").size(), 3u);
    for (const auto& entry : std::filesystem::directory_iterator(scratch.folder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(Registry, ASaveWritesNoFileItDidNotMakeAndRemovesOnlyWhatAKilledSaveLeft)
{
    ScratchRegistry scratch;
    const fs::path hive = hive_file(Hive::classes_root);
    fs::create_directories(hive.parent_path());
    // Names a save uses or once used, planted as links to another file.
    const fs::path victim = scratch.folder() / "victim";
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // save runs.
    std::ofstream(victim) << "not the registry's";
    const std::string base = hive.filename().string();
    // Opening either name for writing would follow the link and overwrite the victim, which is how
    // a careless save would show. The first name carries this process's own id, so a save that
    // built its name that way would hit it.
    const std::vector<std::string> planted = {base + ".tmp" + std::to_string(::getpid()),
                                              base + ".plotwise-tmp-L1nk00"};
    for (const std::string& name : planted)
        fs::create_symlink(victim, hive.parent_path() / name);
    // What saves killed before their rename left; a person's copies of the
    // hive, and what earlier versions' saves left, cannot be told apart and stay.
    for (const char* stale : {".plotwise-tmp-Ab12Cd", ".plotwise-tmp-zzzzz9"}) {
        // Appending with += extends the file name itself, where / would start a new path
        // component.
        fs::path name = hive;
        name += stale;
        std::ofstream(name) << "plotwise registry hive 1\n[Half";
    }
    const PersonsCopies copies(hive.string());
    RegistryHive h;
    h.set_value("K", "", std::string("v"));
    ASSERT_EQ(h.save(Hive::classes_root), S_OK);
    std::ifstream in(victim);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "not the registry's");
    EXPECT_EQ(copies.touched(), std::vector<std::string>{});
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(hive.parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The two stale files are missing from this list, so the save must have removed them. The
    // planted link ending in L1nk00 is on it although its name has the same form, so a matching
    // name alone must not get an entry removed.
    std::vector<std::string> expected = planted;
    for (const std::string& suffix : PersonsCopies::suffixes())
        expected.push_back(base + suffix);
    expected.push_back(base);
    expected.push_back("victim");
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    RegistryHive back;
    ASSERT_EQ(back.load(Hive::classes_root), S_OK);
    EXPECT_EQ(back.string_value("K"), "v");
}

TEST(Registry, AHiveThatDoesNotReadIsNeitherUsedNorOverwritten)
{
    ScratchRegistry scratch;
    std::ofstream(hive_file(Hive::classes_root)) << "plotwise registry hive 1\n[K]\nbroken line\n";
    RegistryHive h;
    std::string fault;
    EXPECT_EQ(h.load(Hive::classes_root, &fault), REGDB_E_CORRUPT);
    EXPECT_EQ(fault, "the component registry file " + hive_file(Hive::classes_root).string() +
                         " is damaged (line 3 is not a value)");
    // edit_hive passes on the failure to load and writes nothing. Saving here would replace the
    // damaged file with a hive holding only the new key, and whatever could still be rescued from
    // it would be lost.
    EXPECT_EQ(edit_hive(Hive::classes_root, [](RegistryHive& e) { return e.create_key("New"); }), REGDB_E_CORRUPT);
    std::ifstream in(hive_file(Hive::classes_root));
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "plotwise registry hive 1\n[K]\nbroken line\n");
}

namespace {

// Gives a path of depth names joined by backslashes: 3 gives k\k\k. The first name is there before
// the loop starts, so 0 gives the same path as 1.
std::string key_path(std::size_t depth)
{
    std::string path = "k";
    for (std::size_t i = 1; i < depth; ++i)
        path += "\\k";
    return path;
}

} // namespace

TEST(Registry, KeysStandAtMostTheDepthLimitDeep)
{
    const std::size_t limit = RegistryHive::max_key_depth;
    RegistryHive h;
    EXPECT_EQ(h.create_key(key_path(limit)), S_OK);
    EXPECT_EQ(h.set_value(key_path(limit), "v", std::uint32_t{1}), S_OK);
    EXPECT_EQ(h.create_key(key_path(limit + 1)), E_INVALIDARG);
    EXPECT_EQ(h.set_value(key_path(limit + 1), "v", std::uint32_t{1}), E_INVALIDARG);
    EXPECT_FALSE(h.key_exists(key_path(limit + 1)));

    // The deepest key writes out in one line and reads back.
    const std::string written = h.text();
    // Only the deepest key gets a line, since each key above it has a subkey and no values. The
    // number is written as eight hexadecimal digits.
    EXPECT_EQ(written, "plotwise registry hive 1\n\n[" + key_path(limit) + "]\n\"v\"=dword:00000001\n");
    RegistryHive back;
    ASSERT_EQ(back.parse(written), S_OK);
    EXPECT_EQ(back.text(), written);
    EXPECT_TRUE(back.delete_key("k"));
    EXPECT_FALSE(back.key_exists("k"));

    // One level too many and vastly too many are refused alike, so a file cannot get round the
    // limit that create_key keeps.
    for (std::size_t depth : {limit + 1, std::size_t{50000}}) {
        RegistryHive deep;
        EXPECT_EQ(deep.parse("plotwise registry hive 1\n[" + key_path(depth) + "]\n"), REGDB_E_CORRUPT) << depth;
    }
}

TEST(Registry, AKeyWithSubkeysAndNoValuesNeedsNoLineOfItsOwn)
{
    RegistryHive h;
    // The line [a\B] lands in the existing key A, and the text written later keeps the first
    // spelling. A loses its own line because [A\B] already implies it; A\c and D have neither
    // values nor subkeys and would vanish without theirs.
    ASSERT_EQ(h.parse("plotwise registry hive 1\n[A]\n[a\\B]\n@=\"b\"\n[A\\c]\n[D]\n"), S_OK);
    EXPECT_TRUE(h.key_exists("A"));
    EXPECT_TRUE(h.key_exists("A\\C"));
    EXPECT_EQ(h.text(), "plotwise registry hive 1\n\n[A\\B]\n@=\"b\"\n\n[A\\c]\n\n[D]\n");
}

TEST(Registry, ADamagedHiveSaysWhereItIsDamaged)
{
    struct Case {
        std::string text, fault;
    };
    const std::string heading = "plotwise registry hive 1\n";
    const Case cases[] = {
        {"", "it is empty"},
        {std::string("\x8f\x00\xe1 random\xff bytes\n", 17),
         "it does not begin with the line \"plotwise registry hive 1\""},
        {heading + "@=\"v\"\n", "line 2 holds a value outside any key"},
        {heading + "\n[K]\n\"v\"=dword:xyz\n", "line 4 is not a value"},
        {heading + "[K\\\\L]\n", "line 2 is not a key"},
        {heading + "[K\n", "line 2 is not a key"},
        {heading + "[" + key_path(RegistryHive::max_key_depth + 1) + "]\n",
         "line 2 names a key more than 512 levels deep"},
    };
    for (const Case& c : cases) {
        RegistryHive h;
        // A key from before the parse shows whether a failed one has touched the hive.
        h.create_key("Left");
        std::string fault;
        EXPECT_EQ(h.parse(c.text, &fault), REGDB_E_CORRUPT) << c.fault;
        EXPECT_EQ(fault, c.fault);
        EXPECT_TRUE(h.key_exists("Left")) << "a failed parse leaves the hive as it was";
    }
}

TEST(Registry, AHiveThatCannotBeReadIsNotCalledDamaged)
{
    ScratchRegistry scratch;
    // A folder stands where the hive file belongs, so reading fails with EISDIR whatever the
    // user's rights are. That is a read error, not damage, and gets a different status.
    std::filesystem::create_directories(hive_file(Hive::classes_root));
    RegistryHive h;
    std::string fault;
    EXPECT_EQ(h.load(Hive::classes_root, &fault), REGDB_E_READREGDB);
    EXPECT_EQ(fault, "the component registry file " + hive_file(Hive::classes_root).string() + " cannot be read (" +
                         std::strerror(EISDIR) + ")");
    EXPECT_EQ(read_hive(Hive::current_user, h, &fault), S_OK) << "a hive without a file is empty";
}

TEST(Registry, FolderFollowsTheEnvironment)
{
    ScratchRegistry scratch;
    // The variable names the folder itself; plotwise/registry is added only to the paths worked
    // out below.
    EXPECT_EQ(registry_folder(), scratch.folder());
    ::unsetenv("PLOTWISE_REGISTRY_DIR");
    // The old values are copied because setenv and unsetenv may invalidate the pointer getenv
    // returned. An empty optional records that a variable was not set at all.
    std::optional<std::string> xdg_before, home_before;
    if (const char* v = std::getenv("XDG_CONFIG_HOME"))
        xdg_before = v;
    if (const char* v = std::getenv("HOME"))
        home_before = v;
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    struct Row {
        std::optional<std::string> xdg, home;
        std::filesystem::path expected;
    };
    // An absolute XDG_CONFIG_HOME wins with or without HOME; otherwise .config under HOME is used.
    const Row rows[] = {
        {"/tmp/some-config", "/home/u", "/tmp/some-config/plotwise/registry"},
        {"/tmp/some-config", std::nullopt, "/tmp/some-config/plotwise/registry"},
        {std::nullopt, "/home/u", "/home/u/.config/plotwise/registry"},
        {"relative/config", "/home/u", "/home/u/.config/plotwise/registry"}, // a relative XDG path is ignored
    };
    for (const Row& r : rows) {
        put("XDG_CONFIG_HOME", r.xdg);
        put("HOME", r.home);
        EXPECT_EQ(registry_folder(), r.expected);
    }
    // A failed EXPECT does not leave the test, so the process gets its own values back even when a
    // row is wrong.
    put("XDG_CONFIG_HOME", xdg_before);
    put("HOME", home_before);
}

namespace {

// A colon separates a key from the name of a value in it. A kept key outlives unregistering, and a
// replaced key is emptied before it is written. %MODULE% is filled in from the table given to
// parse.
constexpr std::string_view script_text = R"(# a class
HKCR\Demo.Thing.1 = "Thing Class"
HKCR\Demo.Thing.1\CLSID = "{X}"
kept HKCR\CLSID
replaced HKCR\CLSID\{X} = "Thing Class"
HKCR\CLSID\{X}\InprocServer32 = "%MODULE%"
HKCR\CLSID\{X}\InprocServer32 : ThreadingModel = "Apartment"
replaced HKCR\CLSID\{X}\ToolboxBitmap32 = "%MODULE%, 102"
)";

} // namespace

TEST(RegistryScript, RegistersReplacesAndUnregistersKeepingSharedKeys)
{
    ScratchRegistry scratch;
    // Sets up another class beside {X}, which must survive, and a leftover inside {X}, which must
    // not.
    edit_hive(Hive::classes_root, [](RegistryHive& h) {
        h.create_key("CLSID\\{Other}");
        return h.set_value("CLSID\\{X}\\Stale", "", std::string("old"));
    });

    RegistryScript script;
    // The module path contains quotes, so they must not end the quoted script string they are put
    // into.
    ASSERT_EQ(script.parse(script_text, {{"MODULE", "/opt/a \"b\"/libdemo.so"}}), S_OK);
    ASSERT_EQ(script.register_keys(), S_OK);
    RegistryHive h;
    ASSERT_EQ(read_hive(Hive::classes_root, h), S_OK);
    EXPECT_EQ(h.string_value("Demo.Thing.1"), "Thing Class");
    EXPECT_EQ(h.string_value("Demo.Thing.1\\CLSID"), "{X}");
    EXPECT_EQ(h.string_value("CLSID\\{X}\\InprocServer32"), "/opt/a \"b\"/libdemo.so");
    EXPECT_EQ(h.string_value("CLSID\\{X}\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(h.string_value("CLSID\\{X}\\ToolboxBitmap32"), "/opt/a \"b\"/libdemo.so, 102");
    EXPECT_FALSE(h.key_exists("CLSID\\{X}\\Stale")) << "a replaced key is written afresh";

    ASSERT_EQ(script.unregister_keys(), S_OK);
    // The same hive object is read into again. Its earlier keys must give way to the file's, or
    // the deleted ones would still be found.
    ASSERT_EQ(read_hive(Hive::classes_root, h), S_OK);
    EXPECT_FALSE(h.key_exists("Demo.Thing.1"));
    EXPECT_FALSE(h.key_exists("CLSID\\{X}"));
    EXPECT_TRUE(h.key_exists("CLSID"));
    EXPECT_TRUE(h.key_exists("CLSID\\{Other}"));
}

TEST(RegistryScript, RefusesLinesItCannotRead)
{
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"HKXX\\Key = \"v\"", 1},         {"# fine\nHKCR\\Key = unquoted", 2},
        {"HKCR\\Key = \"%UNKNOWN%\"", 1}, {"kept HKCR\\Key : Name = \"v\"", 1},
        {"HKCR\\Key : = \"v\"", 1},       {"HKCR\\", 1},
    };
    for (const auto& c : cases) {
        RegistryScript script;
        int line = 0;
        EXPECT_EQ(script.parse(c.text, {{"MODULE", "/x"}}, &line), E_INVALIDARG) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}
