// Version information of a file: a fixed record anywhere in the file, an
// eight-byte tag followed by the signature 0xFEEF04BD, the record's own
// version 0x00010000 and the file and product versions as two 32-bit halves
// each (major << 16 | minor, build << 16 | revision), all little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct FixedFileInfo {
    std::uint32_t signature = 0xFEEF04BD;
    std::uint32_t struc_version = 0x00010000;
    std::uint32_t file_version_ms = 0;
    std::uint32_t file_version_ls = 0;
    std::uint32_t product_version_ms = 0;
    std::uint32_t product_version_ls = 0;
};

struct VersionRecord {
    char tag[8];
    FixedFileInfo info;
};

constexpr VersionRecord version_record(std::uint16_t major, std::uint16_t minor, std::uint16_t build,
                                       std::uint16_t revision)
{
    const std::uint32_t ms = static_cast<std::uint32_t>(major) << 16 | minor;
    const std::uint32_t ls = static_cast<std::uint32_t>(build) << 16 | revision;
    return VersionRecord{{'F', 'I', 'L', 'E', 'V', 'E', 'R', '\0'}, {0xFEEF04BD, 0x00010000, ms, ls, ms, ls}};
}

// The bytes of a record, for a file that is to carry one. Built at run time,
// so that a program writing records does not carry a whole one itself.
std::string version_record_bytes(std::uint16_t major, std::uint16_t minor, std::uint16_t build, std::uint16_t revision);

// The size of the file's version information, 0 when it has none or cannot be read.
std::uint32_t version_info_size(const std::string& path);
// The fixed part of the file's version information; nullopt when it has none.
std::optional<FixedFileInfo> read_version_info(const std::string& path);
