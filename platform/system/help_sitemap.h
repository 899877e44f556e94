// The contents and index files of a compiled help file: nested lists of
// entries, each with a name and the topic it opens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace help_engine {

struct SitemapEntry {
    std::string name;
    std::string local; // the topic inside the help file; empty for a heading
    std::vector<SitemapEntry> children;
};

// The deepest nesting of entries kept; deeper lists join the deepest level.
inline constexpr std::size_t sitemap_depth_limit = 32;

// Reads the entries of a contents or index file; text that is not an entry is passed over.
std::vector<SitemapEntry> parse_sitemap(std::string_view html);

} // namespace help_engine
