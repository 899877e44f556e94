#include "support/damaged_help_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

std::uint64_t get(const std::string& d, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<std::size_t>(i)]);
    return v;
}

void put(std::string& d, std::size_t at, int bytes, std::uint64_t v)
{
    for (int i = 0; i < bytes; ++i)
        d[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint64_t number(const std::string& d, std::size_t& at)
{
    std::uint64_t v = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(d[at++]);
        v = (v << 7) | (b & 0x7F);
        if (b < 0x80)
            return v;
    }
}

std::string encoded(std::uint64_t v)
{
    std::string out(1, static_cast<char>(v & 0x7F));
    while (v >>= 7)
        out.insert(out.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    return out;
}

struct Entry {
    std::string path;
    std::uint64_t space, start, length;
};

// The first listing chunk of the directory, whose entries are rewritten.
struct Listing {
    std::size_t chunk = 0; // offset of the chunk in the file
    std::size_t length = 0;
    std::vector<Entry> entries;
};

Listing listing_of(const std::string& d)
{
    Listing l;
    const std::size_t dir = static_cast<std::size_t>(get(d, 0x48, 8));
    l.length = static_cast<std::size_t>(get(d, dir + 0x10, 4));
    l.chunk = dir + 0x54 + static_cast<std::size_t>(get(d, dir + 0x20, 4)) * l.length;
    const std::size_t end = l.chunk + l.length - static_cast<std::size_t>(get(d, l.chunk + 4, 4));
    for (std::size_t at = l.chunk + 0x14; at < end;) {
        Entry e;
        const std::uint64_t n = number(d, at);
        e.path = d.substr(at, static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n);
        e.space = number(d, at);
        e.start = number(d, at);
        e.length = number(d, at);
        l.entries.push_back(std::move(e));
    }
    return l;
}

// Writes the entries back into the chunk; claimed_name_length, when set,
// replaces the last entry's name length while its name stays as it is.
void rewrite(std::string& d, const Listing& l, std::optional<std::uint64_t> claimed_name_length = std::nullopt)
{
    std::string area;
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
        const Entry& e = l.entries[i];
        const bool last = i + 1 == l.entries.size();
        area += encoded(last && claimed_name_length ? *claimed_name_length : e.path.size()) + e.path;
        area += encoded(e.space) + encoded(e.start) + encoded(e.length);
    }
    const std::size_t room = l.length - 0x14;
    area.resize(room, '\0');
    d.replace(l.chunk + 0x14, room, area);
    std::size_t used = 0;
    for (const Entry& e : l.entries)
        used += encoded(e.path.size()).size() + e.path.size() + encoded(e.space).size() + encoded(e.start).size() +
                encoded(e.length).size();
    put(d, l.chunk + 4, 4, room - used);
}

std::size_t object_offset(const std::string& d, const Listing& l, std::string_view path)
{
    const std::uint64_t data = get(d, 0x58, 8);
    for (const Entry& e : l.entries)
        if (e.path == path)
            return static_cast<std::size_t>(data + e.start);
    return std::string::npos;
}

constexpr std::string_view control_data = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view reset_table =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

} // namespace

std::vector<DamagedHelpFile> damaged_help_files(const std::string& built)
{
    std::ifstream in(built, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.size() < 0x200 || file.compare(0, 4, "ITSF") != 0)
        return {};
    const Listing listing = listing_of(file);
    const std::size_t control = object_offset(file, listing, control_data);
    const std::size_t table = object_offset(file, listing, reset_table);
    if (control == std::string::npos || table == std::string::npos)
        return {};
    const std::size_t dir = static_cast<std::size_t>(get(file, 0x48, 8));
    std::vector<DamagedHelpFile> out;
    const auto add = [&](std::string name, std::string fault, auto change) {
        std::string d = file;
        change(d);
        out.push_back({std::move(name), std::move(fault), std::move(d)});
    };
    // Fields the help library divides by, or sizes its decoder from.
    add("windows-per-reset-0.chm", "has damaged compression settings",
        [&](std::string& d) { put(d, control + 0x14, 4, 0); });
    add("reset-block-length-0.chm", "has a damaged table of compressed blocks",
        [&](std::string& d) { put(d, table + 0x20, 8, 0); });
    add("window-too-wide.chm", "has damaged compression settings", [&](std::string& d) {
        // 2^22 bytes, in the 32-KB units of version 2, with a reset interval it divides.
        put(d, control + 0x08, 4, 2);
        put(d, control + 0x0C, 4, 64);
        put(d, control + 0x10, 4, 128);
    });
    // Lengths and offsets beyond the file.
    add("page-longer-than-the-file.chm", "names a stored file, /pages/welcome.html, that lies outside it",
        [&](std::string& d) {
            Listing l = listing;
            for (Entry& e : l.entries)
                if (e.path == "/pages/welcome.html")
                    e.length = std::uint64_t{1} << 40;
            rewrite(d, l);
        });
    add("cut-in-half.chm", "names a stored file, ::DataSpace/Storage/MSCompressed/Content, that lies outside it",
        [&](std::string& d) { d.resize(d.size() / 2); });
    add("cut-after-its-header.chm", "has a damaged file header", [&](std::string& d) { d.resize(0x70); });
    add("directory-beyond-the-file.chm", "has a damaged file header",
        [&](std::string& d) { put(d, 0x50, 8, std::uint64_t{1} << 40); });
    add("directory-chunks-of-0-bytes.chm", "has a damaged directory header",
        [&](std::string& d) { put(d, dir + 0x10, 4, 0); });
    // Directory chunks that lead a reader round or past their end.
    add("chunk-chain-loops.chm", "has a directory whose chain of chunks loops or leaves it",
        [&](std::string& d) { put(d, listing.chunk + 0x10, 4, get(d, dir + 0x20, 4)); });
    add("name-past-its-chunk.chm", "has a damaged directory chunk 0",
        [&](std::string& d) { rewrite(d, listing, 500); });
    add("index-loops.chm", "has a directory index that loops", [&](std::string& d) {
        // An index chunk added after the listing, whose one entry leads back to itself.
        const std::size_t length = listing.length;
        const std::uint64_t chunks = (get(d, 0x50, 8) - 0x54) / length;
        std::string index(length, '\0');
        const std::string entry = encoded(1) + "/" + encoded(chunks);
        index.replace(0, 4, "PMGI");
        index.replace(8, entry.size(), entry);
        put(index, 4, 4, length - 8 - entry.size());
        d.insert(dir + 0x54 + chunks * length, index);
        put(d, 0x50, 8, get(d, 0x50, 8) + length);
        put(d, 0x58, 8, get(d, 0x58, 8) + length);
        put(d, dir + 0x1C, 4, chunks);
    });
    return out;
}
