/*
 * Registers one made-up class id under different library paths in a scratch registry and checks
 * the code the loader gives for each. The same registry then serves the lookup from ProgID to
 * class id, and finally its file is overwritten to see that both lookups report damage.
 */
#include "platform/com/library_loader.h"
#include "platform/com/registry.h"
#include "scratch_registry.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace com;

namespace {

constexpr CLSID some_class = make_guid("{11111111-2222-3333-4444-555555555555}");

// Writes the path under the same key each time, so a later call replaces the earlier path and one
// class id serves all the cases.
std::string register_path(const std::string& path)
{
    edit_hive(Hive::classes_root, [&](RegistryHive& h) {
        return h.set_value("CLSID\\" + to_string(some_class) + "\\InprocServer32", "", path);
    });
    return path;
}

} // namespace

TEST(ComponentLoader, GivesClearCodesForLibrariesItCannotUse)
{
    ScratchRegistry scratch;
    ComponentLoader loader;
    // Starts as a non-null pointer, so the check below proves that a failed call clears it.
    void* out = &loader;
    EXPECT_EQ(loader.get_class_object(some_class, IClassFactory::iid, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);

    auto not_a_library = scratch.folder() / "plain.so";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(not_a_library) << "not a shared library";
    struct Case {
        std::string path;
        HRESULT status;
    };
    const Case cases[] = {
        {(scratch.folder() / "missing.so").string(), CO_E_DLLNOTFOUND},
        {"libm.so.6", CO_E_DLLNOTFOUND}, // a bare name would search the library path
        {not_a_library.string(), CO_E_ERRORINDLL},
        {"/lib/x86_64-linux-gnu/libm.so.6", CO_E_ERRORINDLL}, // loads, but has no exports
    };
    for (const auto& c : cases) {
        // The system's libm is not at this path on every machine; its case is passed over where
        // the file does not exist.
        if (c.path.front() == '/' && c.status == CO_E_ERRORINDLL && !std::filesystem::exists(c.path))
            continue;
        register_path(c.path);
        EXPECT_EQ(loader.get_class_object(some_class, IClassFactory::iid, &out), c.status) << c.path;
        EXPECT_FALSE(loader.last_error().empty());
    }
    // No failed attempt may stay counted, not even libm, which does load before it is turned down.
    EXPECT_EQ(loader.loaded_count(), 0u);
}

TEST(ComponentLoader, FindsClassesByProgID)
{
    ScratchRegistry scratch;
    edit_hive(Hive::classes_root,
              [](RegistryHive& h) { return h.set_value("Demo.Thing\\CLSID", "", to_string(some_class)); });
    // Registered as "Demo.Thing" and asked for in lower case: ProgIDs are matched without case.
    CLSID found{};
    EXPECT_EQ(clsid_from_progid("demo.thing", &found), S_OK);
    EXPECT_EQ(found, some_class);
    EXPECT_EQ(clsid_from_progid("Demo.Other", &found), REGDB_E_CLASSNOTREG);
}

TEST(ComponentLoader, ADamagedRegistryIsNamedAsDamagedNotAsAMissingClass)
{
    ScratchRegistry scratch;
    const std::string garbage("\x13\x37 not a hive \xfe\n[", 16);
    std::ofstream(hive_file(Hive::classes_root), std::ios::binary) << garbage;
    ComponentLoader loader;
    void* out = nullptr;
    // The code differs from REGDB_E_CLASSNOTREG, so a caller can tell an unreadable registry from
    // a class that was never registered.
    EXPECT_EQ(loader.get_class_object(some_class, IClassFactory::iid, &out), REGDB_E_CORRUPT);
    EXPECT_EQ(loader.last_error(), "the component registry file " + hive_file(Hive::classes_root).string() +
                                       " is damaged (it does not begin with the line \"plotwise registry hive 1\")");
    CLSID found{};
    EXPECT_EQ(clsid_from_progid("Demo.Thing", &found), REGDB_E_CORRUPT);
}
