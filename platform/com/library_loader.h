// Component libraries: loading one from its path, its four exports, and
// finding and creating classes through the registry's InprocServer32 paths.
#pragma once

#include "platform/com/class_factory.h"
#include "platform/com/unknown.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace com {

// One loaded component library; unloaded when destroyed unless kept.
class ComponentLibrary {
public:
    // CO_E_DLLNOTFOUND when the path is not absolute or names no file;
    // CO_E_ERRORINDLL when the file cannot be loaded or lacks the class-object
    // and can-unload exports. *why tells what went wrong, for messages.
    static HRESULT open(const std::filesystem::path& path, std::unique_ptr<ComponentLibrary>& out,
                        std::string* why = nullptr);
    ~ComponentLibrary();
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    HRESULT get_class_object(const CLSID& clsid, const IID& iid, void** out) const;
    HRESULT can_unload_now() const;
    // CO_E_ERRORINDLL when the library has no such export.
    HRESULT register_server() const;
    HRESULT unregister_server() const;
    // Leaves the code mapped at destruction, for objects that still live.
    void keep_loaded() noexcept { keep_ = true; }

private:
    using GetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
    using PlainFn = HRESULT (*)();
    ComponentLibrary() = default;

    std::filesystem::path path_;
    void* handle_ = nullptr;
    GetClassObjectFn get_class_object_ = nullptr;
    PlainFn can_unload_now_ = nullptr;
    PlainFn register_server_ = nullptr;
    PlainFn unregister_server_ = nullptr;
    bool keep_ = false;
};

// A host's view of the registered classes: each library is loaded once, on
// the first request for one of its classes, and freed when it says it can be.
class ComponentLoader {
public:
    ComponentLoader() = default;
    ComponentLoader(const ComponentLoader&) = delete;
    ComponentLoader& operator=(const ComponentLoader&) = delete;
    // Libraries that cannot unload yet stay mapped: their objects may live on.
    ~ComponentLoader();

    // REGDB_E_CLASSNOTREG when the class has no InprocServer32 path; the
    // registry's own failure (REGDB_E_CORRUPT, REGDB_E_READREGDB) when it
    // cannot be read, with last_error() naming its file.
    HRESULT get_class_object(const CLSID& clsid, const IID& iid, void** out);
    HRESULT create_instance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out);
    // Unloads every library whose can-unload export answers S_OK.
    void free_unused_libraries();

    std::size_t loaded_count() const noexcept { return libraries_.size(); }
    // What went wrong with the last failed request, for messages.
    const std::string& last_error() const noexcept { return last_error_; }

private:
    std::vector<std::unique_ptr<ComponentLibrary>> libraries_;
    std::string last_error_;
};

// The InprocServer32 path registered for a class, or empty.
std::string registered_server_path(const CLSID& clsid);
// The CLSID a ProgID names in the registry.
HRESULT clsid_from_progid(std::string_view progid, CLSID* clsid);

} // namespace com
