#include "platform/com/library_loader.h"

#include "platform/com/registry.h"

#include <dlfcn.h>

namespace com {

HRESULT ComponentLibrary::open(const std::filesystem::path& path, std::unique_ptr<ComponentLibrary>& out,
                               std::string* why)
{
    auto say = [&](std::string text, HRESULT hr) {
        if (why)
            *why = std::move(text);
        return hr;
    };
    // Only absolute paths: a bare name would make the loader search the
    // library path, and could load some other file of that name.
    if (!path.is_absolute())
        return say("the library path " + path.string() + " is not absolute", CO_E_DLLNOTFOUND);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return say("no library file at " + path.string(), CO_E_DLLNOTFOUND);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* detail = ::dlerror();
        return say(path.string() + " cannot be loaded: " + (detail ? detail : "unknown reason"), CO_E_ERRORINDLL);
    }
    std::unique_ptr<ComponentLibrary> lib(new ComponentLibrary);
    lib->path_ = path;
    lib->handle_ = handle;
    lib->get_class_object_ = reinterpret_cast<GetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
    lib->can_unload_now_ = reinterpret_cast<PlainFn>(::dlsym(handle, "DllCanUnloadNow"));
    lib->register_server_ = reinterpret_cast<PlainFn>(::dlsym(handle, "DllRegisterServer"));
    lib->unregister_server_ = reinterpret_cast<PlainFn>(::dlsym(handle, "DllUnregisterServer"));
    if (!lib->get_class_object_ || !lib->can_unload_now_)
        return say(path.string() + " is not a component library (no DllGetClassObject or DllCanUnloadNow)",
                   CO_E_ERRORINDLL);
    out = std::move(lib);
    return S_OK;
}

ComponentLibrary::~ComponentLibrary()
{
    if (handle_ && !keep_)
        ::dlclose(handle_);
}

HRESULT ComponentLibrary::get_class_object(const CLSID& clsid, const IID& iid, void** out) const
{
    if (!out)
        return E_POINTER;
    return get_class_object_(clsid, iid, out);
}

HRESULT ComponentLibrary::can_unload_now() const { return can_unload_now_(); }

HRESULT ComponentLibrary::register_server() const { return register_server_ ? register_server_() : CO_E_ERRORINDLL; }

HRESULT ComponentLibrary::unregister_server() const
{
    return unregister_server_ ? unregister_server_() : CO_E_ERRORINDLL;
}

namespace {

// The class's InprocServer32 path (empty when it has none); a registry that
// cannot be read fails with *fault saying why.
HRESULT find_server_path(const CLSID& clsid, std::string& path, std::string* fault)
{
    RegistryHive classes;
    if (HRESULT hr = read_hive(Hive::classes_root, classes, fault); failed(hr))
        return hr;
    path = classes.string_value("CLSID\\" + to_string(clsid) + "\\InprocServer32").value_or(std::string());
    return S_OK;
}

} // namespace

std::string registered_server_path(const CLSID& clsid)
{
    std::string path;
    find_server_path(clsid, path, nullptr);
    return path;
}

HRESULT clsid_from_progid(std::string_view progid, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    RegistryHive classes;
    if (HRESULT hr = read_hive(Hive::classes_root, classes); failed(hr))
        return hr;
    auto text = classes.string_value(std::string(progid) + "\\CLSID");
    auto id = text ? parse_guid(*text) : std::nullopt;
    if (!id)
        return REGDB_E_CLASSNOTREG;
    *clsid = *id;
    return S_OK;
}

ComponentLoader::~ComponentLoader()
{
    for (auto& lib : libraries_)
        if (lib->can_unload_now() != S_OK)
            lib->keep_loaded();
}

HRESULT ComponentLoader::get_class_object(const CLSID& clsid, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // A registry that cannot be read says so: the class may well be in it.
    std::string path;
    if (HRESULT hr = find_server_path(clsid, path, &last_error_); failed(hr))
        return hr;
    if (path.empty()) {
        last_error_ = "class " + to_string(clsid) + " is not registered";
        return REGDB_E_CLASSNOTREG;
    }
    for (auto& lib : libraries_)
        if (lib->path() == path)
            return lib->get_class_object(clsid, iid, out);
    std::unique_ptr<ComponentLibrary> lib;
    if (HRESULT hr = ComponentLibrary::open(path, lib, &last_error_); failed(hr))
        return hr;
    HRESULT hr = lib->get_class_object(clsid, iid, out);
    libraries_.push_back(std::move(lib));
    return hr;
}

HRESULT ComponentLoader::create_instance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    ComPtr<IClassFactory> factory;
    if (HRESULT hr = get_class_object(clsid, IClassFactory::iid, factory.put_void()); failed(hr))
        return hr;
    return factory->CreateInstance(outer, iid, out);
}

void ComponentLoader::free_unused_libraries()
{
    std::erase_if(libraries_,
                  [](const std::unique_ptr<ComponentLibrary>& lib) { return lib->can_unload_now() == S_OK; });
}

} // namespace com
