/*
 * Works out the machine's memory size, what is available and the percentage in use from the text
 * of /proc/meminfo. read_memory_status fetches the text and parse_meminfo does the sums, with
 * field looking up one line at a time. status is written only after the needed values are found,
 * so on false it is unchanged.
 */
#include "platform/system/memory_status.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The value of a "Name:   123 kB" line, in bytes.
std::optional<std::uint64_t> field(std::string_view text, std::string_view name)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The name must start the line and end at the colon, so "Cached" does not match
        // "SwapCached:". The length test comes first because it guards the index.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
            continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        std::uint64_t value = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        // from_chars also fails on a number too large for 64 bits.
        if (ec != std::errc())
            return std::nullopt;
        std::string_view unit(ptr, static_cast<std::size_t>(line.data() + line.size() - ptr));
        while (!unit.empty() && unit.front() == ' ')
            unit.remove_prefix(1);
        while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\r'))
            unit.remove_suffix(1);
        // "123 kB" gives 125952; a number without a unit is taken as bytes, and another unit is
        // refused.
        if (unit == "kB") {
            if (value > UINT64_MAX / 1024)
                return std::nullopt;
            value *= 1024;
        } else if (!unit.empty()) {
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

} // namespace

bool parse_meminfo(std::string_view text, MemoryStatus& status)
{
    const auto total = field(text, "MemTotal");
    if (!total || *total == 0)
        return false;
    std::optional<std::uint64_t> avail = field(text, "MemAvailable");
    if (!avail) {
        const auto free = field(text, "MemFree");
        if (!free)
            return false;
        // Without MemAvailable the sum stands in for it; a missing Buffers or Cached line counts
        // as 0.
        avail = *free + field(text, "Buffers").value_or(0) + field(text, "Cached").value_or(0);
    }
    // Capped at the total, so the subtraction below cannot wrap.
    const std::uint64_t available = std::min(*avail, *total);
    const std::uint64_t used = *total - available;
    // Rounded to the nearest whole percent; the parts stay far below overflow
    // for any memory size a machine can have.
    const long double share = static_cast<long double>(used) * 100.0L / static_cast<long double>(*total);
    // Adding a half before the cut rounds: 62.625 becomes 63.125 and is stored as 63.
    status.memory_load = static_cast<std::uint32_t>(share + 0.5L);
    status.total_phys = *total;
    status.avail_phys = available;
    return true;
}

bool read_memory_status(MemoryStatus& status)
{
    std::ifstream in("/proc/meminfo");
    if (!in)
        return false;
    // Read to the end of the stream, because files in /proc report a size of 0.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_meminfo(text, status);
}
