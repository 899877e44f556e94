#include "support/damaged_help_files.h"

#include "platform/system/chm_file.h"

#include <algorithm>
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

// The bytes an entry takes in a listing chunk.
std::size_t size_of(const Entry& e)
{
    return encoded(e.path.size()).size() + e.path.size() + encoded(e.space).size() + encoded(e.start).size() +
           encoded(e.length).size();
}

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

// Writes the entries back into the chunk, keeping its count of entries in its
// last two bytes (its quick-reference offsets, which only a lookup by name
// uses, are cleared); claimed_name_length, when set, replaces the last
// entry's name length while its name stays as it is.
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
    area.resize(room - 2, '\0');
    d.replace(l.chunk + 0x14, room - 2, area);
    put(d, l.chunk + l.length - 2, 2, l.entries.size());
    std::size_t used = 0;
    for (const Entry& e : l.entries)
        used += size_of(e);
    put(d, l.chunk + 4, 4, room - used);
}

// The file's length as its header gives it, set to what the copy holds.
void set_file_length(std::string& d) { put(d, static_cast<std::size_t>(get(d, 0x38, 8)) + 8, 8, d.size()); }

const Entry* entry_of(const Listing& l, std::string_view path)
{
    for (const Entry& e : l.entries)
        if (e.path == path)
            return &e;
    return nullptr;
}

Entry* entry_of(Listing& l, std::string_view path)
{
    return const_cast<Entry*>(entry_of(static_cast<const Listing&>(l), path));
}

constexpr std::string_view control_data = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view reset_table =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
constexpr std::string_view span_info = "::DataSpace/Storage/MSCompressed/SpanInfo";
constexpr std::string_view content = "::DataSpace/Storage/MSCompressed/Content";

// The built file and where its parts lie.
struct Built {
    std::string path;
    std::string file;
    Listing listing;
    std::size_t data = 0;    // the start of the stored-as-is space
    std::size_t dir = 0;     // the directory header
    std::size_t control = 0; // the compression settings
    std::size_t table = 0;   // the reset table
    std::size_t span = 0;    // the span information
};

std::size_t offset_of(const Built& b, std::string_view path)
{
    const Entry* e = entry_of(b.listing, path);
    return e ? b.data + static_cast<std::size_t>(e->start) : std::string::npos;
}

// The compressed space of the built file decoded, each compressed stored
// file at its place, zeros between and after them up to length; empty when
// the built file does not read.
std::string decoded_space(const Built& b, std::size_t length)
{
    const auto help = help_engine::ChmFile::open(b.path);
    if (!help)
        return {};
    std::string space(length, '\0');
    for (const Entry& e : b.listing.entries) {
        if (e.space != 1 || e.length == 0)
            continue;
        const auto bytes = help->read(e.path);
        if (!bytes || e.start + e.length > length)
            return {};
        space.replace(static_cast<std::size_t>(e.start), bytes->size(), *bytes);
    }
    return space;
}

// Bits as the LZX decoder reads them: 16-bit little-endian words, the high bit first.
class LzxBits {
public:
    void bits(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            word_ = static_cast<std::uint16_t>((word_ << 1) | ((value >> i) & 1));
            if (++held_ == 16) {
                out_ += static_cast<char>(word_ & 0xFF);
                out_ += static_cast<char>(word_ >> 8);
                word_ = 0;
                held_ = 0;
            }
        }
    }
    // The decoder drops 1 to 16 bits before the bytes of a stored block.
    void align() { bits(0, held_ ? 16 - held_ : 16); }
    void bytes(std::string_view b) { out_ += b; }
    std::size_t size() const { return out_.size(); }
    const std::string& out() const { return out_; }

private:
    std::string out_;
    std::uint16_t word_ = 0;
    int held_ = 0;
};

// data as an LZX stream of stored (uncompressed) blocks of block bytes each;
// starts receives where each block begins in the stream.
std::string lzx_stored_blocks(std::string_view data, std::size_t block, std::vector<std::size_t>& starts)
{
    LzxBits w;
    for (std::size_t at = 0; at < data.size(); at += block) {
        starts.push_back(w.size());
        if (at == 0)
            w.bits(0, 1); // no call translation
        const std::size_t n = std::min(block, data.size() - at);
        w.bits(3, 3); // a stored block
        w.bits(static_cast<std::uint32_t>(n >> 8), 16);
        w.bits(static_cast<std::uint32_t>(n & 0xFF), 8);
        w.align();
        for (int r = 0; r < 3; ++r)
            w.bytes(std::string_view("\1\0\0\0", 4)); // the repeated match offsets
        w.bytes(data.substr(at, n));
        if (n & 1)
            w.bytes(std::string_view("\0", 1));
    }
    return w.out();
}

// The built file with a 32-KB decompression window and a reset table whose
// blocks are block bytes long: its compressed space decoded and stored again
// as 64 stored LZX blocks of 32 KB (2 MB), in place of the compressed content.
// A decoder that takes the table's block length on trust copies block bytes
// out of a 32-KB window.
constexpr std::size_t frame = 0x8000, frames = 64, space_length = frame * frames;

// The built file with space, a compressed space of space_length bytes whose
// stored files lie as l says, in place of its own: stored as LZX stored
// blocks of 32 KB with a 32-KB window, and a reset table of block bytes.
void with_space_in_stored_blocks(std::string& d, const Built& b, Listing l, const std::string& space, std::size_t block)
{
    Entry* table = entry_of(l, reset_table);
    Entry* stream_entry = entry_of(l, content);
    // The copy is made only where the reset table runs straight into the
    // content, and the content ends the file.
    if (space.empty() || !table || !stream_entry || table->start + table->length != stream_entry->start ||
        b.data + stream_entry->start + stream_entry->length != d.size() || b.span == std::string::npos) {
        d.clear();
        return;
    }
    std::vector<std::size_t> starts;
    const std::string stream = lzx_stored_blocks(space, frame, starts);
    // Version 2 counts the reset interval and the window in 32-KB units.
    put(d, b.control + 0x08, 4, 2);
    put(d, b.control + 0x0C, 4, frames);
    put(d, b.control + 0x10, 4, 1);
    put(d, b.control + 0x14, 4, 1);
    put(d, b.span, 8, space_length);
    const std::size_t blocks = space_length / block;
    std::string new_table(0x28 + 8 * blocks, '\0');
    put(new_table, 0x00, 4, 2);
    put(new_table, 0x04, 4, blocks);
    put(new_table, 0x08, 4, 8);
    put(new_table, 0x0C, 4, 0x28);
    put(new_table, 0x10, 8, space_length);
    put(new_table, 0x18, 8, stream.size());
    put(new_table, 0x20, 8, block);
    for (std::size_t i = 0; i < blocks; ++i)
        put(new_table, 0x28 + 8 * i, 8, starts[i * block / frame]);
    d.resize(b.data + static_cast<std::size_t>(table->start));
    d += new_table;
    d += stream;
    table->length = new_table.size();
    stream_entry->start = table->start + table->length;
    stream_entry->length = stream.size();
    rewrite(d, l);
    set_file_length(d);
}

void with_window_32k_and_blocks_of(std::string& d, const Built& b, std::size_t block)
{
    with_space_in_stored_blocks(d, b, b.listing, decoded_space(b, space_length), block);
}

// The stored file that ends last in its space made one byte longer: it ends
// one byte past the end of that space.
void one_byte_past_the_end(std::string& d, const Built& b, std::uint64_t space)
{
    Listing l = b.listing;
    Entry* last = nullptr;
    for (Entry& e : l.entries)
        if (e.space == space && e.length > 0 && (!last || e.start + e.length > last->start + last->length))
            last = &e;
    if (!last) {
        d.clear();
        return;
    }
    last->length += 1;
    rewrite(d, l);
}

// Pages added to the listing until it is full, all over one stretch of the
// compressed space: the whole of it, or only its last byte. The file hardly
// grows, yet reading every page decodes the whole space once for each.
void pages_over_one_stretch(std::string& d, const Built& b, bool whole)
{
    Listing l = b.listing;
    std::uint64_t end = 0;
    for (const Entry& e : l.entries)
        if (e.space == 1)
            end = std::max(end, e.start + e.length);
    std::size_t used = 0;
    for (const Entry& e : l.entries)
        used += size_of(e);
    // The chunk's last two bytes keep its count of entries.
    const std::size_t room = l.length - 0x14 - 2;
    for (int i = 0; end > 0; ++i) {
        Entry e{"/p/" + std::to_string(i) + ".htm", 1, whole ? 0 : end - 1, whole ? end : 1};
        if (used + size_of(e) > room)
            break;
        used += size_of(e);
        l.entries.push_back(std::move(e));
    }
    if (end == 0 || l.entries.size() == b.listing.entries.size()) {
        d.clear();
        return;
    }
    rewrite(d, l);
}

// Window types, thousands of them, that each name the contents and the index
// lists, which lie far apart in the compressed space: a reader that reads
// each list for each window type decodes the space thousands of times.
void window_types_naming_the_lists_far_apart(std::string& d, const Built& b)
{
    std::string space = decoded_space(b, space_length);
    Listing l = b.listing;
    Entry* windows = entry_of(l, "/#WINDOWS");
    Entry* contents = entry_of(l, "/contents.hhc");
    Entry* index = entry_of(l, "/index.hhk");
    if (space.empty() || !windows || !contents || !index || windows->length < 8) {
        d.clear();
        return;
    }
    const std::string record = space.substr(static_cast<std::size_t>(windows->start), windows->length);
    const std::size_t size = static_cast<std::size_t>(get(record, 4, 4));
    if (get(record, 0, 4) < 1 || size < 0x70 || 8 + size > record.size()) {
        d.clear();
        return;
    }
    // The index near the end of the space and the contents after it: reading
    // the contents and then the index takes the decoder back to the start.
    const auto move = [&](Entry& e, std::size_t to) {
        const std::string bytes = space.substr(static_cast<std::size_t>(e.start), e.length);
        space.replace(to, bytes.size(), bytes);
        e.start = to;
    };
    move(*index, space_length - 0x4000);
    move(*contents, space_length - 0x1000);
    // The first window type again and again, where the space holds nothing.
    std::size_t end = 0;
    for (const Entry& e : b.listing.entries)
        if (e.space == 1)
            end = std::max<std::size_t>(end, static_cast<std::size_t>(e.start + e.length));
    const std::size_t count = (space_length - 0x4000 - end - 8) / size;
    std::string many(8, '\0');
    put(many, 0, 4, count);
    put(many, 4, 4, size);
    for (std::size_t i = 0; i < count; ++i)
        many += record.substr(8, size);
    space.replace(end, many.size(), many);
    windows->start = end;
    windows->length = many.size();
    // One block: the decoder has no point to start from but the start.
    with_space_in_stored_blocks(d, b, l, space, space_length);
}

using Change = void (*)(std::string& d, const Built& b);

struct Row {
    DamagedHelpFile copy;
    Change change;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        // Fields a decoder divides by, or sizes its buffers from.
        {{"windows-per-reset-0.chm", ""}, [](std::string& d, const Built& b) { put(d, b.control + 0x14, 4, 0); }},
        // Without its table of blocks the decoder takes the space's exact length from
        // its span information, and the search index, which ends it, does not decode.
        {{"reset-block-length-0.chm", "", "/$FIftiMain"},
         [](std::string& d, const Built& b) { put(d, b.table + 0x20, 8, 0); }},
        {{"window-too-wide.chm", "has damaged compression settings"},
         [](std::string& d, const Built& b) {
             // 2^22 bytes, in the 32-KB units of version 2, with a reset interval it divides.
             put(d, b.control + 0x08, 4, 2);
             put(d, b.control + 0x0C, 4, 64);
             put(d, b.control + 0x10, 4, 128);
         }},
        {{"window-32k-blocks-2m.chm", ""},
         [](std::string& d, const Built& b) { with_window_32k_and_blocks_of(d, b, std::size_t{1} << 21); }},
        {{"window-32k-blocks-64k.chm", ""},
         [](std::string& d, const Built& b) { with_window_32k_and_blocks_of(d, b, std::size_t{1} << 16); }},
        // One bit flipped in the reset table's offset of its entries: they are read from its header.
        {{"reset-table-offset-flipped.chm", "has damaged compressed data"},
         [](std::string& d, const Built& b) { put(d, b.table + 0x0C, 4, get(d, b.table + 0x0C, 4) ^ 0x08); }},
        // Pages that make a small file decode to far more than its size when all are read.
        {{"pages-over-the-whole-space.chm", "decodes to far more than a help file of its size holds"},
         [](std::string& d, const Built& b) { pages_over_one_stretch(d, b, true); }},
        {{"pages-at-the-end-of-the-space.chm", "decodes to far more than a help file of its size holds"},
         [](std::string& d, const Built& b) { pages_over_one_stretch(d, b, false); }},
        {{"window-types-naming-the-lists-far-apart.chm", "decodes to far more than a help file of its size holds"},
         window_types_naming_the_lists_far_apart},
        // Lengths and offsets beyond the file.
        {{"page-longer-than-the-file.chm", "names a stored file, /pages/welcome.html, that lies outside it"},
         [](std::string& d, const Built& b) {
             Listing l = b.listing;
             if (Entry* e = entry_of(l, "/pages/welcome.html"))
                 e->length = std::uint64_t{1} << 40;
             rewrite(d, l);
         }},
        {{"one-byte-past-the-file.chm",
          "names a stored file, ::DataSpace/Storage/MSCompressed/Content, that lies outside it"},
         [](std::string& d, const Built& b) { one_byte_past_the_end(d, b, 0); }},
        {{"one-byte-past-the-compressed-space.chm", "names a stored file, /$FIftiMain, that lies outside it"},
         [](std::string& d, const Built& b) { one_byte_past_the_end(d, b, 1); }},
        {{"cut-in-half.chm", "names a stored file, ::DataSpace/Storage/MSCompressed/Content, that lies outside it"},
         [](std::string& d, const Built&) { d.resize(d.size() / 2); }},
        {{"cut-after-its-header.chm", "is cut short before its directory ends"},
         [](std::string& d, const Built&) { d.resize(0x70); }},
        {{"directory-beyond-the-file.chm", ""},
         [](std::string& d, const Built&) { put(d, 0x50, 8, std::uint64_t{1} << 40); }},
        {{"directory-chunks-of-0-bytes.chm", "has a damaged header or directory"},
         [](std::string& d, const Built& b) { put(d, b.dir + 0x10, 4, 0); }},
        // Directory chunks that lead a reader round or past their end.
        {{"chunk-chain-loops.chm", ""},
         [](std::string& d, const Built& b) { put(d, b.listing.chunk + 0x10, 4, get(d, b.dir + 0x20, 4)); }},
        // The entry is passed over: it names the reset table, and the search index is lost as above.
        {{"name-past-its-chunk.chm", "", "/$FIftiMain"},
         [](std::string& d, const Built& b) { rewrite(d, b.listing, 500); }},
        {{"index-loops.chm", "has a damaged header or directory"},
         [](std::string& d, const Built& b) {
             // An index chunk added after the listing, whose one entry leads back to itself.
             const std::size_t length = b.listing.length;
             const std::uint64_t chunks = (get(d, 0x50, 8) - 0x54) / length;
             std::string index(length, '\0');
             const std::string entry = encoded(1) + "/" + encoded(chunks);
             index.replace(0, 4, "PMGI");
             index.replace(8, entry.size(), entry);
             put(index, 4, 4, length - 8 - entry.size());
             d.insert(b.dir + 0x54 + chunks * length, index);
             put(d, 0x50, 8, get(d, 0x50, 8) + length);
             put(d, 0x58, 8, get(d, 0x58, 8) + length);
             put(d, b.dir + 0x1C, 4, chunks);
             set_file_length(d);
         }},
    };
    return table;
}

std::optional<Built> built_from(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Built b;
    b.path = path;
    b.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (b.file.size() < 0x200 || b.file.compare(0, 4, "ITSF") != 0)
        return std::nullopt;
    b.listing = listing_of(b.file);
    b.data = static_cast<std::size_t>(get(b.file, 0x58, 8));
    b.dir = static_cast<std::size_t>(get(b.file, 0x48, 8));
    b.control = offset_of(b, control_data);
    b.table = offset_of(b, reset_table);
    b.span = offset_of(b, span_info);
    if (b.control == std::string::npos || b.table == std::string::npos)
        return std::nullopt;
    return b;
}

} // namespace

std::string test_name_of(const DamagedHelpFile& d)
{
    std::string n = d.name.substr(0, d.name.rfind('.'));
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

const std::vector<DamagedHelpFile>& damaged_help_files()
{
    static const std::vector<DamagedHelpFile> copies = [] {
        std::vector<DamagedHelpFile> out;
        for (const Row& r : rows())
            out.push_back(r.copy);
        return out;
    }();
    return copies;
}

std::string damaged_help_file_bytes(const std::string& built, const std::string& name)
{
    const auto b = built_from(built);
    if (!b)
        return {};
    for (const Row& r : rows())
        if (r.copy.name == name) {
            std::string d = b->file;
            r.change(d, *b);
            return d;
        }
    return {};
}

std::string help_file_with_binary_page(const std::string& built, const std::string& page)
{
    const auto b = built_from(built);
    if (!b)
        return {};
    Listing l = b->listing;
    Entry* target = entry_of(l, page);
    const Entry* index = entry_of(l, "/$FIftiMain");
    if (!target || !index || index->length < target->length)
        return {};
    target->start = index->start;
    std::string d = b->file;
    rewrite(d, l);
    return d;
}
