// The machine's physical memory: how much there is and how much of it is
// in use, as the system reports it.
#pragma once

#include <cstdint>
#include <string_view>

struct MemoryStatus {
    // Percentage of physical memory in use, 0 to 100.
    std::uint32_t memory_load = 0;
    // Bytes; 64 bits, so machines of 4 GiB and more read right.
    std::uint64_t total_phys = 0;
    std::uint64_t avail_phys = 0;
};

// Reads the system's memory status; false, with status untouched, when it
// cannot be read.
bool read_memory_status(MemoryStatus& status);

// The same from the text of the kernel's memory table ("MemTotal:  8  kB"
// lines). The memory in use is what is not available: MemAvailable, or on
// kernels without it MemFree + Buffers + Cached.
bool parse_meminfo(std::string_view text, MemoryStatus& status);
