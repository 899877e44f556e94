// zelvar-register: registers a component library in the component registry
// (or unregisters it with -u) by calling its own registration export.
#include "platform/com/library_loader.h"
#include "platform/com/registry.h"
#include "platform/com/status.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: zelvar-register [-u] LIBRARY\n");
    return 2;
}

// What the library's registration ran into, for the person: a damaged hive is
// named with the way out, rather than a bare status.
std::string failure_text(com::HRESULT hr)
{
    if (hr == com::REGDB_E_CORRUPT)
        for (com::Hive hive : {com::Hive::classes_root, com::Hive::current_user, com::Hive::local_machine}) {
            com::RegistryHive h;
            std::string fault;
            if (h.load(hive, &fault) == com::REGDB_E_CORRUPT)
                return fault + "; move it aside and register again";
        }
    return com::status_text(hr);
}

} // namespace

int main(int argc, char** argv)
{
    bool unregister = false;
    std::string library;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-u" && !unregister)
            unregister = true;
        else if (library.empty() && !arg.empty() && arg.front() != '-')
            library = arg;
        else
            return usage();
    }
    if (library.empty())
        return usage();

    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(library, ec);
    if (!ec)
        path = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        path = library;
    std::unique_ptr<com::ComponentLibrary> lib;
    std::string why;
    if (com::HRESULT hr = com::ComponentLibrary::open(path, lib, &why); com::failed(hr)) {
        std::fprintf(stderr, "zelvar-register: %s: %s\n", why.c_str(), com::status_text(hr).c_str());
        return 1;
    }
    com::HRESULT hr = unregister ? lib->unregister_server() : lib->register_server();
    if (com::failed(hr)) {
        std::fprintf(stderr, "zelvar-register: %s of %s failed: %s\n", unregister ? "unregistration" : "registration",
                     path.c_str(), failure_text(hr).c_str());
        return 1;
    }
    std::printf("%s %s\n", unregister ? "unregistered" : "registered", path.c_str());
    return 0;
}
