// Where the stored files of a compiled help file lie, as its directory says,
// and the checks the reader makes of it before reading any of them: every
// stored file lies whole inside its space, and none is too large to read whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace help_engine {

// One stored file of the directory.
struct ChmObject {
    std::string path;
    std::uint64_t space = 0; // 0 stored as it is, 1 compressed
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

struct ChmLayout {
    std::uint64_t file_size = 0;
    std::uint64_t data_offset = 0; // where the stored-as-is space begins
    // The length the file gives its compressed space; 0 when it gives none.
    std::uint64_t compressed_space_length = 0;
    std::vector<ChmObject> objects; // in the order of the directory

    // The object at path, compared without regard to case; nullptr when none.
    const ChmObject* find(std::string_view path) const;
    // Whether an object lies whole inside its space, so that reading it reads
    // no more than the file holds.
    bool lies_inside(const ChmObject& object) const;
    // Whether it lies inside and is small enough to be read whole.
    bool readable(const ChmObject& object) const;
};

// The largest object read whole: help pages and their lists are far smaller.
inline constexpr std::uint64_t chm_object_limit = 16u << 20;

// The stored files that describe the compressed space.
inline constexpr std::string_view chm_reset_table_path =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
inline constexpr std::string_view chm_span_info_path = "::DataSpace/Storage/MSCompressed/SpanInfo";

// The uncompressed length of the compressed space as its reset table gives
// it, else as its span information does; 0 when neither gives one.
std::uint64_t stated_compressed_length(std::string_view reset_table, std::string_view span_info);

// Why the layout is not one to read from, as a phrase ("names a stored file,
// /a.html, that lies outside it"); empty when every stored file lies inside.
std::string layout_fault(const ChmLayout& layout);

} // namespace help_engine
