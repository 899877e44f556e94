// Does what graph does with the control: registers the built library with
// zelvar-register in a fresh registry, finds the class there, loads the
// library through the component layer and drives the control by name only.
#include "platform/com/class_factory.h"
#include "platform/com/dispatch.h"
#include "platform/com/library_loader.h"
#include "platform/com/registry.h"

#include "../platform/com/scratch_registry.h"

#include <QProcess>
#include <QString>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

using namespace com;

namespace {

// The build has to define this macro as the folder that holds both the tool and the library, since
// the paths of both are built from it.
const std::string bin_dir = PLOTWISE_BIN_DIR;
const std::string library = bin_dir + "/libzelvar.so";
constexpr CLSID control_class = make_guid("{289BE149-73D8-4EE3-B3AC-34634FBE4A37}");

// exit_code is -1 when the tool did not end by itself, for example when a signal stopped it. That
// keeps a run killed by a resource cap apart from one in which the tool refused its input and
// returned 1.
struct Outcome {
    int exit_code;
    std::string out, err;
};

// Runs the tool; with a memory cap (bytes of address space) and a cap of one
// second of processor time when cap_memory is set.
Outcome zelvar_register(const QStringList& args, rlim_t cap_memory = 0)
{
    QProcess p;
    // The modifier runs in the child between fork and exec, so the limits bind the tool and not
    // the test process. It has to be set before start(). A cap_memory of 0 skips both limits, the
    // one on processor time included.
    if (cap_memory)
        p.setChildProcessModifier([cap_memory] {
            const rlimit memory{cap_memory, cap_memory};
            const rlimit seconds{1, 1};
            ::setrlimit(RLIMIT_AS, &memory);
            ::setrlimit(RLIMIT_CPU, &seconds);
        });
    p.start(QString::fromStdString(bin_dir + "/zelvar-register"), args);
    // The wait is 60 seconds of wall clock and has to come before the exit status and the output
    // are read. A timeout is recorded as a failure, yet the function still returns an Outcome.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// A failed read is recorded here without stopping the test; the caller then gets whatever the
// variant holds, so its own comparison may fail as well.
Variant get(IDispatch* d, std::u16string_view name)
{
    Variant v;
    EXPECT_EQ(invoke_by_name(d, name, DISPATCH_PROPERTYGET, {}, &v), S_OK);
    return v;
}

// Hands back the HRESULT instead of checking it, which leaves the caller to decide what counts as
// success. The value travels as the single argument of the property put, and no result is asked
// for.
HRESULT put(IDispatch* d, std::u16string_view name, Variant value)
{
    Variant args[] = {std::move(value)};
    return invoke_by_name(d, name, DISPATCH_PROPERTYPUT, args, nullptr);
}

HRESULT call(IDispatch* d, std::u16string_view name) { return invoke_by_name(d, name, DISPATCH_METHOD, {}, nullptr); }

// Reads in binary mode so that the bytes compare exactly with what a test wrote. A file that
// cannot be opened gives an empty string, which differs from the non-empty texts compared here.
std::string file_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// AddressSanitizer reserves terabytes of address space at start, so a cap
// on it would stop any run; there the run goes uncapped.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t memory_cap = 0;
#else
// 100 << 20 is 104,857,600 bytes. The shift is done in rlim_t, the type setrlimit takes.
constexpr rlim_t memory_cap = rlim_t{100} << 20;
#endif

} // namespace

TEST(ZelvarRegister, HostFindsLoadsAndDrivesTheControlByName)
{
    ScratchRegistry scratch;
    Outcome reg = zelvar_register({QString::fromStdString(library)});
    ASSERT_EQ(reg.exit_code, 0) << reg.err;
    // The tool reports the resolved path, and the registry holds the same one, so the expectation
    // has to resolve symbolic links too.
    EXPECT_EQ(reg.out, "registered " + std::filesystem::canonical(library).string() + "\n");

    CLSID clsid{};
    ASSERT_EQ(clsid_from_progid("Zelvar.KVO_SurfCtlV1", &clsid), S_OK);
    EXPECT_EQ(clsid, control_class);
    EXPECT_EQ(registered_server_path(clsid), std::filesystem::canonical(library).string());

    // Declared before the interface pointers, so it is destroyed after them: their release runs
    // code inside the loaded library, which must still be mapped then.
    ComponentLoader loader;
    ComPtr<IClassFactory> factory, again;
    ASSERT_EQ(loader.get_class_object(clsid, IClassFactory::iid, factory.put_void()), S_OK) << loader.last_error();
    ASSERT_EQ(loader.get_class_object(clsid, IClassFactory::iid, again.put_void()), S_OK);
    EXPECT_EQ(factory.get(), again.get()) << "the library keeps its class object";
    EXPECT_EQ(loader.loaded_count(), 1u);

    ComPtr<IDispatch> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, control.put_void()), S_OK);
    // With both factory references gone, the control is the one object left that can keep the
    // library loaded in the check further down.
    factory.reset();
    again.reset();

    EXPECT_EQ(put(control.get(), u"Caption", Variant::string(u" sqrt(x^2+y^2)")), S_OK);
    EXPECT_EQ(bstr_view(get(control.get(), u"Caption").bstrVal), u" sqrt(x^2+y^2)");
    // Numbers go in as doubles and come back in the property's own type: 255.0 reads back as the
    // unsigned 255 and 14.0 as the signed 14.
    EXPECT_EQ(put(control.get(), u"BackColor", Variant::r8(255.0)), S_OK);
    EXPECT_EQ(get(control.get(), u"BackColor").ulVal, 255u);
    EXPECT_EQ(put(control.get(), u"FontSize", Variant::r8(14.0)), S_OK);
    EXPECT_EQ(get(control.get(), u"FontSize").lVal, 14);
    EXPECT_EQ(put(control.get(), u"ContinuityCheck", Variant::boolean(false)), S_OK);
    EXPECT_EQ(get(control.get(), u"ContinuityCheck").boolVal, VARIANT_FALSE);
    for (auto method : {u"ResetBoundaries", u"ZoomIn", u"ShiftPosX", u"ZoomOut", u"Refresh"})
        EXPECT_EQ(call(control.get(), method), S_OK);
    EXPECT_EQ(call(control.get(), u"NoSuchMethod"), DISP_E_UNKNOWNNAME);

    // Asking to free while the control lives must change nothing, as its code would vanish under
    // it. The same call after control.reset() brings the count from 1 to 0.
    loader.free_unused_libraries();
    EXPECT_EQ(loader.loaded_count(), 1u) << "a control is alive";
    control.reset();
    loader.free_unused_libraries();
    EXPECT_EQ(loader.loaded_count(), 0u);

    Outcome unreg = zelvar_register({"-u", QString::fromStdString(library)});
    ASSERT_EQ(unreg.exit_code, 0) << unreg.err;
    // rfind with start position 0 can match at the very beginning alone, so this is a prefix test.
    EXPECT_EQ(unreg.out.rfind("unregistered ", 0), 0u);
    RegistryHive h;
    ASSERT_EQ(read_hive(Hive::classes_root, h), S_OK);
    // Unregistering takes away the class's own key but leaves the shared CLSID parent, under which
    // other classes may stand.
    EXPECT_TRUE(h.key_exists("CLSID"));
    EXPECT_FALSE(h.key_exists("CLSID\\" + to_string(control_class)));
    EXPECT_EQ(clsid_from_progid("Zelvar.KVO_SurfCtlV1", &clsid), REGDB_E_CLASSNOTREG);
    void* out = nullptr;
    // The library was unloaded above, so this request has to go through the registry again, where
    // the class is no longer found.
    EXPECT_EQ(loader.get_class_object(control_class, IClassFactory::iid, &out), REGDB_E_CLASSNOTREG);
}

TEST(ZelvarRegister, FailuresSayWhatWentWrongAndExitNonZero)
{
    ScratchRegistry scratch;
    auto plain = scratch.folder() / "plain.so";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool tries to load it.
    std::ofstream(plain) << "text";
    struct Case {
        QStringList args;
        std::string says;
    };
    const Case cases[] = {
        {{QString::fromStdString((scratch.folder() / "missing.so").string())}, "no library file"},
        {{QString::fromStdString(plain.string())}, "cannot be loaded"},
        {{}, "usage"},
        {{"-x", QString::fromStdString(library)}, "usage"},
    };
    for (const auto& c : cases) {
        Outcome r = zelvar_register(c.args);
        EXPECT_NE(r.exit_code, 0) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one newline means the tool explains itself in a single line, whichever step
        // failed.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // Read before the registry folder is redirected below; afterwards the same call would look in
    // the blocked place.
    RegistryHive h;
    ASSERT_EQ(read_hive(Hive::classes_root, h), S_OK);
    EXPECT_TRUE(h.subkey_names("").empty()) << "nothing written";

    // A registry that cannot be written is a failure, not a success.
    auto blocked = scratch.folder() / "blocked";
    // A plain file in place of the folder makes writing fail even for root, whom permission bits
    // would not stop.
    std::ofstream(blocked) << "a file where the registry folder should be";
    ::setenv("PLOTWISE_REGISTRY_DIR", blocked.c_str(), 1);
    Outcome r = zelvar_register({QString::fromStdString(library)});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.err.find("registration of"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot write the component registry"), std::string::npos) << r.err;
}

// The registry entry is valid and leads to the real library, so the loader gets as far as asking
// it for a class. The refusal has to come from the library, and afterwards nothing holds it in
// memory.
TEST(ZelvarRegister, ClassesOutsideTheLibrarysMapAreNotAvailable)
{
    ScratchRegistry scratch;
    constexpr CLSID stranger = make_guid("{0F0F0F0F-1111-2222-3333-444444444444}");
    edit_hive(Hive::classes_root, [&](RegistryHive& h) {
        return h.set_value("CLSID\\" + to_string(stranger) + "\\InprocServer32", "", library);
    });
    ComponentLoader loader;
    void* out = nullptr;
    EXPECT_EQ(loader.get_class_object(stranger, IClassFactory::iid, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    loader.free_unused_libraries();
    EXPECT_EQ(loader.loaded_count(), 0u);
}

TEST(ZelvarRegister, AKeyFiftyThousandLevelsDeepIsRefusedQuicklyInLittleMemory)
{
    ScratchRegistry scratch;
    std::string deep = "k";
    // Starts at 1 because the string already has its first level: 1 + 49,999 gives 50,000 levels
    // in 99,999 characters.
    for (int level = 1; level < 50000; ++level)
        deep += "\\k";
    const std::string hive = "plotwise registry hive 1\n[" + deep + "]\n";
    const std::filesystem::path file = hive_file(Hive::classes_root);
    std::ofstream(file, std::ios::binary) << hive;

    // Within 100 MB of address space (a plain registration takes about 70)
    // and one second of processor time.
    Outcome r = zelvar_register({QString::fromStdString(library)}, memory_cap);
    // An exit code of 1 shows that the tool refused the hive itself; a run stopped by the
    // processor limit would give -1.
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(file.string() + " is damaged (line 2 names a key more than 512 levels deep)"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(file_text(file), hive) << "the damaged hive stays as it was";

    // The same cap leaves room for a registration.
    std::filesystem::remove(file);
    Outcome fine = zelvar_register({QString::fromStdString(library)}, memory_cap);
    EXPECT_EQ(fine.exit_code, 0) << fine.err;
}

TEST(ZelvarRegister, ADamagedRegistryIsNamedWithTheWayOutAndLeftAsItIs)
{
    ScratchRegistry scratch;
    const std::filesystem::path file = hive_file(Hive::classes_root);
    std::string garbage;
    // 7919 is odd, so any 256 steps in a row run through all 256 byte values, and 4096 bytes hold
    // 16 such rounds. The content is the same on every run and starts with 13, 252.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    std::ofstream(file, std::ios::binary) << garbage;
    // Unregistering has to refuse as registering does. The second pass meets the same garbage
    // because the first must leave the file untouched.
    for (const QStringList& args :
         {QStringList{QString::fromStdString(library)}, QStringList{"-u", QString::fromStdString(library)}}) {
        Outcome r = zelvar_register(args);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(r.err.find("the component registry file " + file.string() + " is damaged"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("move it aside and register again"), std::string::npos) << r.err;
        // Damage is reported as such and not as a read error, since the file can be read and just
        // its content is wrong.
        EXPECT_EQ(r.err.find("cannot read"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(file_text(file), garbage);
    }

    // Moved aside, the registration goes through.
    std::filesystem::rename(file, scratch.folder() / "damaged.hive");
    Outcome r = zelvar_register({QString::fromStdString(library)});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}
