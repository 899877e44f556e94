// A type library as a component library carries it (its enumerations,
// interfaces and classes), and its registration in the component registry.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace com {

struct TypeLibraryInfo {
    struct Enumerator {
        std::string_view name;
        std::int32_t value;
    };
    struct Enumeration {
        std::string_view name;
        std::span<const Enumerator> values;
    };
    struct CoClass {
        std::string_view name;
        CLSID clsid;
        std::string_view help;
        const TypeInfo* default_interface;
        const TypeInfo* default_source;
    };

    std::string_view name;
    Guid libid;
    std::string_view help;
    std::uint16_t major;
    std::uint16_t minor;
    std::span<const Enumeration> enumerations;
    std::span<const TypeInfo* const> interfaces;
    std::span<const CoClass> coclasses;
};

// TypeLib\{LIBID}\major.minor with the help text, its "0\linux" path, FLAGS
// and HELPDIR, and Interface\{IID} naming the library for every interface.
HRESULT register_type_library(RegistryHive& classes, const TypeLibraryInfo& library, std::string_view path);
// Removes what registration wrote; TypeLib and Interface themselves stay.
HRESULT unregister_type_library(RegistryHive& classes, const TypeLibraryInfo& library);

} // namespace com
