/*
 * Writes and removes the registry entries of a type library, with all paths relative to the given
 * classes hive. Both directions build the same key names from the library's identifier, version
 * and interface identifiers, so a change to a name in one must be made in the other.
 */
#include "platform/com/type_library.h"

#include <filesystem>
#include <string>

namespace com {

namespace {

std::string version_text(const TypeLibraryInfo& library)
{
    return std::to_string(library.major) + "." + std::to_string(library.minor);
}

} // namespace

HRESULT register_type_library(RegistryHive& classes, const TypeLibraryInfo& library, std::string_view path)
{
    const std::string lib = "TypeLib\\" + to_string(library.libid);
    const std::string version = lib + "\\" + version_text(library);
    // The library path without its last part: "/opt/app/lib.so" gives "/opt/app".
    std::string folder = std::filesystem::path(path).parent_path().string();
    HRESULT hr = S_OK;
    // Keeps the first failure but does not stop, so later entries are still attempted after one
    // fails. The kept code only decides between success and SELFREG_E_TYPELIB at the end.
    auto step = [&](HRESULT r) {
        if (succeeded(hr) && failed(r))
            hr = r;
    };
    step(classes.set_value(version, {}, std::string(library.help)));
    step(classes.set_value(version + "\\0\\linux", {}, std::string(path)));
    step(classes.set_value(version + "\\FLAGS", {}, std::string("0")));
    step(classes.set_value(version + "\\HELPDIR", {}, folder));
    for (const TypeInfo* info : library.interfaces) {
        const std::string key = "Interface\\" + to_string(info->iid);
        step(classes.set_value(key, {}, std::string(info->name)));
        step(classes.set_value(key + "\\TypeLib", {}, to_string(library.libid)));
        step(classes.set_value(key + "\\TypeLib", "Version", version_text(library)));
    }
    return failed(hr) ? SELFREG_E_TYPELIB : S_OK;
}

HRESULT unregister_type_library(RegistryHive& classes, const TypeLibraryInfo& library)
{
    const std::string lib = "TypeLib\\" + to_string(library.libid);
    classes.delete_key(lib + "\\" + version_text(library));
    // The version key must be deleted first, or it would still count here. With 1.0 and 2.0
    // registered, removing 1.0 leaves the library key in place for 2.0.
    if (classes.subkey_names(lib).empty())
        classes.delete_key(lib);
    for (const TypeInfo* info : library.interfaces)
        classes.delete_key("Interface\\" + to_string(info->iid));
    return S_OK;
}

} // namespace com
