// The layout of a compiled help file, read and checked against the file's
// size before the help library sees the file: the headers, every chunk of the
// directory the library walks, and the compression settings it divides by.
// A file that passes can be handed over; one that does not is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help_engine {

// One stored object of the directory.
struct ChmObject {
    std::string path;
    std::uint64_t space = 0; // 0 stored as it is, 1 compressed
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

struct ChmLayout {
    std::uint64_t file_size = 0;
    std::uint64_t data_offset = 0;
    std::vector<ChmObject> objects; // in the order of the directory's chain of chunks
    // Whether the library can read the compressed space, and how long that space is.
    bool compressed_readable = false;
    std::uint64_t compressed_space_length = 0;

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

// Reads the layout of the open file fd. nullopt when the file is not a sound
// help file; fault then says what is wrong, as a phrase ("its directory
// header is damaged").
std::optional<ChmLayout> read_chm_layout(int fd, std::string& fault);

} // namespace help_engine
