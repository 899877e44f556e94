#include "platform/system/chm_layout.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace help_engine {

namespace {

// Sizes of the file's fixed parts.
constexpr std::uint64_t file_header_v2 = 0x58;
constexpr std::uint64_t file_header_v3 = 0x60;
constexpr std::uint64_t directory_header = 0x54;
constexpr std::uint64_t listing_chunk_header = 0x14; // a chunk of directory entries
constexpr std::uint64_t index_chunk_header = 0x08;   // a chunk of the index over them
constexpr std::uint64_t control_data_minimum = 0x18;
constexpr std::uint64_t control_data_limit = 256; // the library refuses a longer one
constexpr std::uint64_t reset_table_header = 0x28;
// A directory chunk is read whole at every lookup, and a compressed block
// sized from the reset table: both stay small in any real file.
constexpr std::uint64_t largest_chunk = 1u << 20;
constexpr std::uint64_t largest_block = 1u << 21;
constexpr std::size_t longest_path = 512;

constexpr std::string_view reset_table_path =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
constexpr std::string_view content_path = "::DataSpace/Storage/MSCompressed/Content";
constexpr std::string_view control_data_path = "::DataSpace/Storage/MSCompressed/ControlData";

std::uint32_t u32(std::string_view d, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint64_t u64(std::string_view d, std::size_t at)
{
    return u32(d, at) | (static_cast<std::uint64_t>(u32(d, at + 4)) << 32);
}

bool same_text(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Reads of the file that never go past its end.
class FileBytes {
public:
    FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    std::uint64_t size() const { return size_; }
    bool holds(std::uint64_t at, std::uint64_t count) const { return at <= size_ && count <= size_ - at; }
    bool read(std::uint64_t at, std::uint64_t count, std::string& out) const
    {
        if (!holds(at, count))
            return false;
        out.assign(static_cast<std::size_t>(count), '\0');
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_;
};

// Entries of one chunk, read strictly inside its entry area.
class EntryCursor {
public:
    explicit EntryCursor(std::string_view area) : area_(area) {}
    bool at_end() const { return at_ >= area_.size(); }
    // A variable-length number: seven bits a byte, high bit set on all but the last.
    bool number(std::uint64_t& v)
    {
        v = 0;
        for (int i = 0; i < 10; ++i) {
            if (at_ >= area_.size() || (v >> 57) != 0)
                return false;
            const auto b = static_cast<unsigned char>(area_[at_++]);
            v = (v << 7) | (b & 0x7F);
            if (b < 0x80)
                return true;
        }
        return false;
    }
    bool text(std::uint64_t length, std::string& out)
    {
        if (length > area_.size() - at_)
            return false;
        out.assign(area_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        return true;
    }

private:
    std::string_view area_;
    std::size_t at_ = 0;
};

struct Directory {
    std::uint64_t offset = 0; // of chunk 0
    std::uint64_t chunk_length = 0;
    std::uint64_t chunks = 0;
};

enum class ChunkKind { listing, index, other };

ChunkKind kind_of(std::string_view chunk)
{
    if (chunk.substr(0, 4) == "PMGL")
        return ChunkKind::listing;
    if (chunk.substr(0, 4) == "PMGI")
        return ChunkKind::index;
    return ChunkKind::other;
}

// The entry area of a chunk: after its header, before its free space.
bool entry_area(std::string_view chunk, std::uint64_t header, std::string_view& area)
{
    const std::uint32_t free_space = u32(chunk, 4);
    if (free_space > chunk.size() - header)
        return false;
    area = chunk.substr(static_cast<std::size_t>(header), chunk.size() - header - free_space);
    return true;
}

bool read_listing(std::string_view chunk, std::vector<ChmObject>& out)
{
    std::string_view area;
    if (!entry_area(chunk, listing_chunk_header, area))
        return false;
    EntryCursor c(area);
    while (!c.at_end()) {
        ChmObject o;
        std::uint64_t name_length = 0;
        if (!c.number(name_length) || name_length > longest_path || !c.text(name_length, o.path) ||
            o.path.find('\0') != std::string::npos || !c.number(o.space) || !c.number(o.start) || !c.number(o.length))
            return false;
        out.push_back(std::move(o));
    }
    return true;
}

// The chunks an index chunk leads to.
bool read_index(std::string_view chunk, std::uint64_t chunks, std::vector<std::uint64_t>& children)
{
    std::string_view area;
    if (!entry_area(chunk, index_chunk_header, area))
        return false;
    EntryCursor c(area);
    while (!c.at_end()) {
        std::uint64_t name_length = 0, child = 0;
        std::string name;
        if (!c.number(name_length) || name_length > longest_path || !c.text(name_length, name) ||
            name.find('\0') != std::string::npos || !c.number(child) || child >= chunks)
            return false;
        children.push_back(child);
    }
    return true;
}

bool read_chunk(const FileBytes& file, const Directory& d, std::uint64_t n, std::string& chunk)
{
    return file.read(d.offset + n * d.chunk_length, d.chunk_length, chunk);
}

// The chain of listing chunks from the first: each chunk once, each inside
// the directory, so walking it ends.
bool read_chain(const FileBytes& file, const Directory& d, std::int32_t first, std::vector<ChmObject>& objects,
                std::string& fault)
{
    std::vector<bool> seen(static_cast<std::size_t>(d.chunks), false);
    std::int64_t n = first;
    std::string chunk;
    while (n != -1) {
        if (n < 0 || static_cast<std::uint64_t>(n) >= d.chunks || seen[static_cast<std::size_t>(n)]) {
            fault = "has a directory whose chain of chunks loops or leaves it";
            return false;
        }
        seen[static_cast<std::size_t>(n)] = true;
        if (!read_chunk(file, d, static_cast<std::uint64_t>(n), chunk) || kind_of(chunk) != ChunkKind::listing ||
            !read_listing(chunk, objects)) {
            fault = "has a damaged directory chunk " + std::to_string(n);
            return false;
        }
        n = static_cast<std::int32_t>(u32(chunk, 0x10));
    }
    return true;
}

// Every chunk that a lookup can reach from the index root: each sound, and
// no way through the index that comes back to where it has been, so every
// lookup ends. The listing chunks reached add their entries to reached.
bool check_index(const FileBytes& file, const Directory& d, std::uint64_t root, std::vector<ChmObject>& reached,
                 std::string& fault)
{
    enum class State : unsigned char { unseen, open, done };
    std::vector<State> state(static_cast<std::size_t>(d.chunks), State::unseen);
    struct Visit {
        std::uint64_t chunk;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
    };
    std::vector<Visit> path;
    std::string chunk;
    const auto enter = [&](std::uint64_t n) {
        state[static_cast<std::size_t>(n)] = State::open;
        Visit v{n, {}, 0};
        if (!read_chunk(file, d, n, chunk))
            return false;
        switch (kind_of(chunk)) {
        case ChunkKind::listing:
            if (!read_listing(chunk, reached))
                return false;
            break;
        case ChunkKind::index:
            if (!read_index(chunk, d.chunks, v.children))
                return false;
            break;
        case ChunkKind::other: return false;
        }
        path.push_back(std::move(v));
        return true;
    };
    if (!enter(root)) {
        fault = "has a damaged directory chunk " + std::to_string(root);
        return false;
    }
    while (!path.empty()) {
        Visit& v = path.back();
        if (v.next == v.children.size()) {
            state[static_cast<std::size_t>(v.chunk)] = State::done;
            path.pop_back();
            continue;
        }
        const std::uint64_t child = v.children[v.next++];
        if (state[static_cast<std::size_t>(child)] == State::open) {
            fault = "has a directory index that loops";
            return false;
        }
        if (state[static_cast<std::size_t>(child)] == State::unseen && !enter(child)) {
            fault = "has a damaged directory chunk " + std::to_string(child);
            return false;
        }
    }
    return true;
}

// The control data as the library reads it: nullopt where the library
// itself turns compression off (no danger then).
struct Compression {
    std::uint32_t window_size = 0;
    std::uint32_t reset_interval = 0;
    std::uint32_t windows_per_reset = 0;
};

std::optional<Compression> library_control_data(std::string_view d)
{
    if (d.size() < control_data_minimum || d.substr(4, 4) != "LZXC")
        return std::nullopt;
    Compression c{u32(d, 0x10), u32(d, 0x0C), u32(d, 0x14)};
    if (u32(d, 8) == 2) {
        // In 32 bits, as the library computes it.
        c.reset_interval *= 0x8000u;
        c.window_size *= 0x8000u;
    }
    if (c.window_size == 0 || c.reset_interval == 0 || c.window_size == 1 ||
        c.reset_interval % (c.window_size / 2) != 0)
        return std::nullopt;
    return c;
}

// Settings the library would take but cannot work with: a reset count of 0
// divides by zero, and a window outside 2^15..2^21 leaves it no decoder.
bool usable(const Compression& c)
{
    const bool power_of_two = (c.window_size & (c.window_size - 1)) == 0;
    const bool window_in_range = c.window_size >= (1u << 15) && c.window_size <= (1u << 21);
    const std::uint32_t reset_blocks = c.reset_interval / (c.window_size / 2) * c.windows_per_reset;
    return power_of_two && window_in_range && reset_blocks != 0;
}

struct ResetTable {
    std::uint32_t block_count = 0;
    std::uint32_t table_offset = 0;
    std::uint64_t uncompressed_length = 0;
    std::uint64_t compressed_length = 0;
    std::uint64_t block_length = 0;
};

std::optional<ResetTable> library_reset_table(std::string_view d)
{
    if (d.size() < reset_table_header || u32(d, 0) != 2)
        return std::nullopt;
    return ResetTable{u32(d, 4), u32(d, 0x0C), u64(d, 0x10), u64(d, 0x18), u64(d, 0x20)};
}

bool usable(const ResetTable& t, std::uint64_t table_length, std::uint64_t content_length)
{
    if (t.block_length == 0 || t.block_length > largest_block || t.block_count == 0)
        return false;
    const std::uint64_t table_bytes = static_cast<std::uint64_t>(t.block_count) * 8;
    return t.table_offset <= table_length && table_bytes <= table_length - t.table_offset &&
           t.uncompressed_length <= static_cast<std::uint64_t>(t.block_count) * t.block_length &&
           t.compressed_length <= content_length;
}

// Every object of that name, wherever a lookup may find it.
std::vector<const ChmObject*> all_named(const std::vector<ChmObject>& objects, std::string_view name)
{
    std::vector<const ChmObject*> out;
    for (const ChmObject& o : objects)
        if (same_text(o.path, name))
            out.push_back(&o);
    return out;
}

// The settings of the compressed space, checked for every copy of them a
// lookup may find. The space is readable when the library will read it.
bool check_compression(const FileBytes& file, ChmLayout& layout, const std::vector<ChmObject>& lookups,
                       std::string& fault)
{
    const auto section_bytes = [&](const ChmObject& o, std::uint64_t count, std::string& out) {
        return o.start <= file.size() && file.read(layout.data_offset + o.start, std::min(count, o.length), out);
    };
    const auto contents = all_named(lookups, content_path);
    std::uint64_t content_length = 0;
    for (const ChmObject* c : contents)
        content_length = std::max(content_length, c->space == 0 ? c->length : 0);
    bool control_taken = false, table_taken = false;
    ResetTable table;
    std::string bytes;
    for (const ChmObject* o : all_named(lookups, control_data_path)) {
        if (o->space != 0)
            continue;
        if (o->length > control_data_limit || !section_bytes(*o, o->length, bytes)) {
            fault = "has damaged compression settings";
            return false;
        }
        if (const auto c = library_control_data(bytes)) {
            if (!usable(*c)) {
                fault = "has damaged compression settings";
                return false;
            }
            control_taken = true;
        }
    }
    for (const ChmObject* o : all_named(lookups, reset_table_path)) {
        if (o->space != 0)
            continue;
        if (!section_bytes(*o, reset_table_header, bytes)) {
            fault = "has a damaged table of compressed blocks";
            return false;
        }
        if (const auto t = library_reset_table(bytes)) {
            if (!usable(*t, o->length, content_length) || !file.holds(layout.data_offset + o->start, o->length)) {
                fault = "has a damaged table of compressed blocks";
                return false;
            }
            table = *t;
            table_taken = true;
        }
    }
    const auto in_section_0 = [](const std::vector<const ChmObject*>& v) {
        return !v.empty() && v.front()->space == 0;
    };
    layout.compressed_readable = control_taken && table_taken && in_section_0(contents) &&
                                 in_section_0(all_named(lookups, control_data_path)) &&
                                 in_section_0(all_named(lookups, reset_table_path));
    layout.compressed_space_length = layout.compressed_readable ? table.uncompressed_length : 0;
    return true;
}

} // namespace

const ChmObject* ChmLayout::find(std::string_view path) const
{
    for (const ChmObject& o : objects)
        if (o.path == path)
            return &o;
    for (const ChmObject& o : objects)
        if (same_text(o.path, path))
            return &o;
    return nullptr;
}

bool ChmLayout::readable(const ChmObject& o) const { return o.length <= chm_object_limit && lies_inside(o); }

bool ChmLayout::lies_inside(const ChmObject& o) const
{
    if (o.space == 0)
        return data_offset <= file_size && o.start <= file_size - data_offset &&
               o.length <= file_size - data_offset - o.start;
    if (o.space == 1)
        return compressed_readable && o.start <= compressed_space_length &&
               o.length <= compressed_space_length - o.start;
    return false;
}

std::optional<ChmLayout> read_chm_layout(int fd, std::string& fault)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fault = "is not a file";
        return std::nullopt;
    }
    const FileBytes file(fd, static_cast<std::uint64_t>(st.st_size));
    ChmLayout layout;
    layout.file_size = file.size();

    // The library reads the longer header whatever the version says.
    std::string header;
    if (!file.read(0, file_header_v3, header) || header.substr(0, 4) != "ITSF") {
        fault = "is not a compiled help file";
        return std::nullopt;
    }
    const std::uint32_t version = u32(header, 4);
    const std::uint32_t header_length = u32(header, 8);
    const std::uint64_t dir_offset = u64(header, 0x48);
    const std::uint64_t dir_length = u64(header, 0x50);
    if ((version != 2 && version != 3) || header_length < (version == 2 ? file_header_v2 : file_header_v3) ||
        !file.holds(dir_offset, dir_length) || dir_length < directory_header) {
        fault = "has a damaged file header";
        return std::nullopt;
    }
    layout.data_offset = version == 3 ? u64(header, 0x58) : dir_offset + dir_length;
    if (layout.data_offset > file.size()) {
        fault = "has a damaged file header";
        return std::nullopt;
    }

    std::string dir;
    if (!file.read(dir_offset, directory_header, dir) || dir.substr(0, 4) != "ITSP" || u32(dir, 4) != 1 ||
        u32(dir, 8) != directory_header) {
        fault = "has a damaged directory header";
        return std::nullopt;
    }
    Directory d;
    d.offset = dir_offset + directory_header;
    d.chunk_length = u32(dir, 0x10);
    const auto index_root = static_cast<std::int32_t>(u32(dir, 0x1C));
    const auto index_head = static_cast<std::int32_t>(u32(dir, 0x20));
    if (d.chunk_length < listing_chunk_header || d.chunk_length > largest_chunk) {
        fault = "has a damaged directory header";
        return std::nullopt;
    }
    d.chunks = (dir_length - directory_header) / d.chunk_length;
    if (d.chunks == 0 || index_head < 0 || static_cast<std::uint64_t>(index_head) >= d.chunks ||
        (index_root >= 0 && static_cast<std::uint64_t>(index_root) >= d.chunks)) {
        fault = "has a damaged directory header";
        return std::nullopt;
    }
    if (!read_chain(file, d, index_head, layout.objects, fault))
        return std::nullopt;
    // What the library's own lookups find: through the index from its root,
    // or the first listing chunk alone when there is no index.
    std::vector<ChmObject> lookups;
    if (!check_index(file, d, static_cast<std::uint64_t>(index_root >= 0 ? index_root : index_head), lookups, fault))
        return std::nullopt;
    if (!check_compression(file, layout, lookups, fault))
        return std::nullopt;
    // Every stored object lies whole inside its space: a length or offset
    // beyond the file is damage, found here rather than when it is read.
    for (const ChmObject& o : layout.objects) {
        if (o.space == 1 && !layout.compressed_readable) {
            fault = "has compressed files but no sound settings to read them";
            return std::nullopt;
        }
        if (!layout.lies_inside(o)) {
            fault = "names a stored file, " + o.path + ", that lies outside it";
            return std::nullopt;
        }
    }
    return layout;
}

} // namespace help_engine
