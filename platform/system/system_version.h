// The system's family and version as programs written for the platform
// classify it: this system names files by their long names only, so it
// reports the family (2) and version (5.0) from which the long-name call exists.
#pragma once

#include <cstdint>

struct SystemVersion {
    std::uint32_t platform_id = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

SystemVersion system_version();
