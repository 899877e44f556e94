/*
 * Serves the library's three classes to a COM host: it hands out their class objects, says when
 * the library may be unloaded, and writes or removes their registry entries. One object map drives
 * all but the unload answer, tying each class to its creator and its registry script. Registration
 * and removal load every script first and then edit the classes hive in one callback. The module
 * object, with its lock count, and the cached class objects are shared by all calls.
 */
#include "zelvar/control/server_module.h"

#include "platform/com/class_factory.h"
#include "platform/com/registry_script.h"
#include "platform/com/type_library.h"
#include "zelvar/control/font_ppg.h"
#include "zelvar/control/resources.h"
#include "zelvar/control/surf_ctl.h"
#include "zelvar/control/surf_ctl_v1_props.h"
#include "zelvar/control/type_library.h"

#include <array>
#include <dlfcn.h>
#include <filesystem>
#include <map>

using namespace com;

namespace zelvar {

namespace {

struct ObjectMapEntry {
    const CLSID* clsid;
    int registry_script;
    CreatorFunction create;
};

// In this order: registration runs the scripts in it.
const std::array<ObjectMapEntry, 3> object_map{{
    {&CLSID_KVO_SurfCtlV1, IDR_KVO_SURFCTLV1, &CKVO_SurfCtlV1::CreateInstance},
    {&CLSID_SurfCtlV1Props, IDR_SURFCTLV1PROPS, &CSurfCtlV1Props::CreateInstance},
    {&CLSID_FontPPG, IDR_FONTPPG, &CFontPPG::CreateInstance},
}};

// Class objects once made stay until the library is unloaded, when these
// references go with the module.
struct ClassObjectCache {
    // Slot i belongs to entry i of object_map, so the two sizes must stay equal.
    std::array<ComPtr<IClassFactory>, 3> objects;
};

ClassObjectCache& class_objects()
{
    static ClassObjectCache cache;
    return cache;
}

HRESULT LoadScript(int id, RegistryScript& script)
{
    QByteArray text = LoadResource("registry", id);
    if (text.isEmpty())
        return SELFREG_E_CLASS;
    // Lets a script name the library's own file through the variable MODULE.
    std::map<std::string, std::string> variables{{"MODULE", ModulePath()}};
    if (failed(script.parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), variables)))
        return SELFREG_E_CLASS;
    return S_OK;
}

} // namespace

Module& server_module()
{
    static Module module;
    return module;
}

std::string ModulePath()
{
    Dl_info info{};
    // Looking up an address inside this function finds the library that contains it, not the host
    // program. The path is empty when the lookup fails.
    if (::dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    auto path = std::filesystem::weakly_canonical(std::filesystem::absolute(info.dli_fname, ec), ec);
    return path.string();
}

// S_FALSE tells the host to keep the library loaded while locks remain.
HRESULT ServerCanUnloadNow() { return server_module().lock_count() == 0 ? S_OK : S_FALSE; }

HRESULT ServerGetClassObject(const CLSID& clsid, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (std::size_t i = 0; i < object_map.size(); ++i) {
        if (*object_map[i].clsid != clsid)
            continue;
        ComPtr<IClassFactory>& cached = class_objects().objects[i];
        // The first request for a class makes its factory; later ones reuse it, whatever interface
        // they ask for.
        if (!cached) {
            auto* factory = new (std::nothrow) CachedClassFactory(server_module(), object_map[i].create);
            if (!factory)
                return E_OUTOFMEMORY;
            cached = ComPtr<IClassFactory>(factory);
        }
        return cached->QueryInterface(iid, out);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerRegister()
{
    // All scripts are loaded before the hive is touched, so one that is absent or does not parse
    // ends the call with nothing changed.
    std::array<RegistryScript, 3> scripts;
    for (std::size_t i = 0; i < object_map.size(); ++i)
        if (HRESULT hr = LoadScript(object_map[i].registry_script, scripts[i]); failed(hr))
            return hr;
    const std::string path = ModulePath();
    return edit_hive(Hive::classes_root, [&](RegistryHive& classes) {
        std::map<Hive, RegistryHive> hives;
        // The scripts work on a map of hives, so the hive is moved into one for them and must be
        // moved back before the callback returns, also after a failure.
        hives[Hive::classes_root] = std::move(classes);
        HRESULT hr = S_OK;
        for (auto& script : scripts)
            if (succeeded(hr))
                hr = script.register_into(hives);
        if (succeeded(hr))
            hr = register_type_library(hives[Hive::classes_root], zelvar_type_library(), path);
        classes = std::move(hives[Hive::classes_root]);
        return hr;
    });
}

HRESULT ServerUnregister()
{
    std::array<RegistryScript, 3> scripts;
    for (std::size_t i = 0; i < object_map.size(); ++i)
        if (HRESULT hr = LoadScript(object_map[i].registry_script, scripts[i]); failed(hr))
            return hr;
    return edit_hive(Hive::classes_root, [&](RegistryHive& classes) {
        std::map<Hive, RegistryHive> hives;
        hives[Hive::classes_root] = std::move(classes);
        // Every script is undone in turn; the status returned comes from the type library step.
        for (auto& script : scripts)
            script.unregister_from(hives);
        HRESULT hr = unregister_type_library(hives[Hive::classes_root], zelvar_type_library());
        classes = std::move(hives[Hive::classes_root]);
        return hr;
    });
}

} // namespace zelvar
