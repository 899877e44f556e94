/*
 * Feeds libmspack's CHM decompressor from one open descriptor and collects its output in a string.
 * ChmDecoder::open builds the table of calls first, then the decompressor on top of it, then turns
 * the directory into a ChmLayout whose objects run parallel to the decompressor's own entries.
 * Each extraction sets a sink and a limit, lets the decompressor call back into read, seek and
 * write, and takes the sink away again. ChmDecodePosition is updated after each extraction, so
 * that callers can price the next one before running it.
 */
#include "platform/system/chm_decoder.h"

#include <mspack.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string_view>
#include <unistd.h>

namespace help_engine {

namespace {

// The second GUID of the file header as the format has it. chmcmd writes the
// first one twice; the decoder checks both, so such a file is shown to it
// with this one in its place.
constexpr std::string_view second_header_guid("\x11\xFD\x01\x7C\xAA\x7B\xD0\x11\x9E\x0C\x00\xA0\xC9\x22\xE6\xEC", 16);
// The length is spelled out because the bytes include a zero, at which a plain string literal
// would end.
constexpr std::string_view first_header_guid("\x10\xFD\x01\x7C\xAA\x7B\xD0\x11\x9E\x0C\x00\xA0\xC9\x22\xE6\xEC", 16);
constexpr std::uint64_t second_guid_at = 0x28;

bool pread_all(int fd, char* into, std::size_t count, std::uint64_t at)
{
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped. The end
    // of the file before count bytes is a failure, like an error. No shared file offset moves, so
    // several open Files can use the one descriptor.
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, into + done, count - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// The decoder's files: the help file, through the one descriptor, however
// often and under whatever name the decoder opens it; and the output of the
// stored file being extracted, in memory and no longer than that file.
struct ChmDecoder::System {
    // What the decoder holds: its table of calls, first, and the way back here.
    struct Table {
        mspack_system calls;
        System* owner;
    };
    struct File {
        System* owner;
        bool output;
        std::uint64_t position = 0;
    };

    // The decompressor keeps this table's address and owner points back here, so a System must
    // stay where it was built; ChmDecoder holds it on the heap.
    Table table{};
    runtime::file_descriptor fd;
    std::uint64_t size = 0;
    // A member rather than a temporary, because libmspack holds on to the name's pointer until the
    // header is closed.
    std::string name = "help file";
    std::string header_patch; // shown in place of the file's bytes at second_guid_at
    std::string* sink = nullptr;
    std::size_t sink_limit = 0;
    // A list, because the addresses of its elements are handed out as mspack_file pointers and
    // must survive other files being opened and closed.
    std::list<File> files;

    System(runtime::file_descriptor& descriptor, std::uint64_t length) : fd(descriptor.release()), size(length)
    {
        table.owner = this;
        mspack_system& c = table.calls;
        c.open = &System::open;
        c.close = &System::close;
        c.read = &System::read;
        c.write = &System::write;
        c.seek = &System::seek;
        c.tell = &System::tell;
        c.message = &System::message;
        c.alloc = [](mspack_system*, std::size_t bytes) { return std::malloc(bytes); };
        c.free = [](void* p) { std::free(p); };
        // libmspack passes the source first and memmove takes the destination first, hence the
        // swap.
        c.copy = [](void* from, void* to, std::size_t bytes) { std::memmove(to, from, bytes); };
        c.null_ptr = nullptr;
        // 0x38 is 0x28 + 16: the header up to the end of the second GUID. A shorter file, or one
        // whose two GUIDs already differ, leaves header_patch empty and is shown as it is.
        std::string head(0x38, '\0');
        if (size >= head.size() && pread_all(fd.get(), head.data(), head.size(), 0) && head.starts_with("ITSF") &&
            std::string_view(head).substr(0x18, 16) == first_header_guid &&
            std::string_view(head).substr(second_guid_at, 16) == first_header_guid)
            header_patch = second_header_guid;
    }

    static File& file(mspack_file* f) { return *reinterpret_cast<File*>(f); }

    static mspack_file* open(mspack_system* self, const char*, int mode)
    {
        // The cast back to Table holds because calls is its first member and self is the address
        // given to the decompressor.
        System& s = *reinterpret_cast<Table*>(self)->owner;
        if (mode == MSPACK_SYS_OPEN_READ)
            return reinterpret_cast<mspack_file*>(&s.files.emplace_back(File{&s, false}));
        // Output can be opened only while extract has set a sink; at other times the decoder gets
        // a null file.
        if (mode == MSPACK_SYS_OPEN_WRITE && s.sink)
            return reinterpret_cast<mspack_file*>(&s.files.emplace_back(File{&s, true}));
        return nullptr;
    }

    static void close(mspack_file* f)
    {
        System& s = *file(f).owner;
        // Matched by address, since two open files may have equal contents.
        s.files.remove_if([&](const File& o) { return &o == &file(f); });
    }

    static int read(mspack_file* f, void* buffer, int bytes)
    {
        File& o = file(f);
        const System& s = *o.owner;
        if (o.output || bytes < 0)
            return -1;
        if (o.position >= s.size)
            return 0;
        // A read is cut at the stated size: at position 90 of 100 bytes, a request for 4096 gives
        // 10, and the next one gives 0.
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, s.size - o.position));
        char* into = static_cast<char*>(buffer);
        if (!pread_all(s.fd.get(), into, count, o.position))
            return -1;
        // The patched header bytes that fall inside this read.
        const std::uint64_t from = std::max(o.position, second_guid_at);
        // With no patch, to is at most 0x28 and from at least 0x28, so the loop does not run. With
        // one, a read of 4 bytes at 0x30 replaces bytes 0x30 to 0x33 with patch bytes 8 to 11.
        const std::uint64_t to = std::min(o.position + count, second_guid_at + s.header_patch.size());
        for (std::uint64_t at = from; at < to; ++at)
            into[at - o.position] = s.header_patch[at - second_guid_at];
        o.position += count;
        return static_cast<int>(count);
    }

    static int write(mspack_file* f, void* buffer, int bytes)
    {
        File& o = file(f);
        System& s = *o.owner;
        // A write that would pass the limit is refused whole: with a limit of 10 and 8 bytes held,
        // 4 more fail and nothing is appended.
        if (!o.output || bytes < 0 || static_cast<std::size_t>(bytes) > s.sink_limit - s.sink->size())
            return -1;
        s.sink->append(static_cast<const char*>(buffer), static_cast<std::size_t>(bytes));
        return bytes;
    }

    static int seek(mspack_file* f, off_t offset, int mode)
    {
        File& o = file(f);
        if (o.output)
            return -1;
        // An unknown mode gives -1, which the check below refuses.
        const std::int64_t base = mode == MSPACK_SYS_SEEK_START ? 0
                                  : mode == MSPACK_SYS_SEEK_CUR ? static_cast<std::int64_t>(o.position)
                                  : mode == MSPACK_SYS_SEEK_END ? static_cast<std::int64_t>(o.owner->size)
                                                                : -1;
        // The position stays between 0 and the size, both included, which keeps the subtraction
        // from wrapping. From 40 in a file of 100, offsets from -40 to 60 are accepted.
        if (base < 0 || (offset < 0 && -offset > base) ||
            (offset > 0 && static_cast<std::uint64_t>(offset) > o.owner->size - static_cast<std::uint64_t>(base)))
            return -1;
        o.position = static_cast<std::uint64_t>(base + offset);
        return 0;
    }

    static off_t tell(mspack_file* f) { return static_cast<off_t>(file(f).position); }

    // The decoder's remarks on what it passes over; the reader reports faults itself.
    static void message(mspack_file*, const char*, ...) {}
};

struct ChmDecoder::Files {
    mschm_decompressor* decompressor = nullptr;
    mschmd_header* header = nullptr;
    std::vector<mschmd_file*> entries; // one for each object of the layout
    // The header goes first, as closing it needs the decompressor. Both use the System's calls, so
    // ChmDecoder declares system_ before files_ and thereby destroys it after them.
    ~Files()
    {
        if (header)
            decompressor->close(decompressor, header);
        if (decompressor)
            mspack_destroy_chm_decompressor(decompressor);
    }
};

std::uint64_t ChmDecodePosition::cost(const ChmObject& o) const
{
    if (o.length == 0)
        return 0;
    if (o.space != 1)
        return o.length;
    // With the decoder at 1000, an object at 1500 of length 200 costs 500 + 200 = 700. One at 400
    // lies behind it and costs 400 + 200 = 600, counted from the start of the space.
    return o.length + (known && o.start >= at ? o.start - at : o.start);
}

void ChmDecodePosition::after(const ChmObject& o, bool decoded)
{
    // Empty objects and those outside the compressed space leave the position as it was.
    if (o.space != 1 || o.length == 0)
        return;
    known = decoded;
    at = decoded ? o.start + o.length : 0;
}

// Defaulted here, where System and Files are complete types, as the unique_ptr members need to
// delete them.
ChmDecoder::ChmDecoder() = default;
ChmDecoder::~ChmDecoder() = default;

std::unique_ptr<ChmDecoder> ChmDecoder::open(runtime::file_descriptor&& fd, std::uint64_t size, std::string& fault)
{
    int selftest = MSPACK_ERR_OK;
    // Sets an error when the library and this program disagree on basics such as the width of
    // off_t. No decompressor is then created, and the check below reports it.
    MSPACK_SYS_SELFTEST(selftest);
    std::unique_ptr<ChmDecoder> d(new ChmDecoder);
    d->system_ = std::make_unique<System>(fd, size);
    d->files_ = std::make_unique<Files>();
    Files& f = *d->files_;
    if (selftest == MSPACK_ERR_OK)
        f.decompressor = mspack_create_chm_decompressor(&d->system_->table.calls);
    if (!f.decompressor) {
        fault = "cannot be read: the help file decoder did not start";
        return nullptr;
    }
    f.header = f.decompressor->open(f.decompressor, d->system_->name.c_str());
    if (!f.header) {
        switch (f.decompressor->last_error(f.decompressor)) {
        case MSPACK_ERR_SIGNATURE: fault = "is not a compiled help file"; break;
        case MSPACK_ERR_NOMEMORY: fault = "has a directory too large to read"; break;
        case MSPACK_ERR_READ:
        case MSPACK_ERR_SEEK: fault = "is cut short before its directory ends"; break;
        default: fault = "has a damaged header or directory"; break;
        }
        return nullptr;
    }
    ChmLayout& l = d->layout_;
    l.file_size = size;
    // A negative offset becomes one past the file's end, so the layout does not mistake it for a
    // usable one.
    l.data_offset = f.header->sec0.offset < 0 ? size + 1 : static_cast<std::uint64_t>(f.header->sec0.offset);
    for (mschmd_file* list : {f.header->files, f.header->sysfiles})
        for (mschmd_file* e = list; e; e = e->next) {
            // A negative offset or length is one the decoder could not hold: beyond any file.
            const auto bound = [](off_t v) { return v < 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(v); };
            // An entry without a section gets space 2, which is neither stored as is (0) nor
            // compressed (1). Objects and entries are appended together, so one index serves both;
            // extract relies on it.
            l.objects.push_back(
                {e->filename ? e->filename : "", e->section ? e->section->id : 2, bound(e->offset), bound(e->length)});
            f.entries.push_back(e);
        }
    // The compressed space's length, from the stored-as-is files that give it.
    const auto head_of = [&](std::string_view path, std::size_t count) {
        const ChmObject* o = l.find(path);
        std::string bytes;
        // Read straight from the descriptor, so the decoder's position is not disturbed. A file
        // that is absent, compressed, out of bounds or too short gives an empty string.
        if (o && o->space == 0 && l.lies_inside(*o) && o->length >= count) {
            bytes.resize(count);
            if (!pread_all(d->system_->fd.get(), bytes.data(), count, l.data_offset + o->start))
                bytes.clear();
        }
        return bytes;
    };
    l.compressed_space_length = stated_compressed_length(head_of(chm_reset_table_path, 0x18),
                                                         head_of(chm_span_info_path, 8));
    return d;
}

bool ChmDecoder::extract(std::size_t index, std::string& out, std::string& fault)
{
    // at() throws on an index out of range, before the unchecked entries[index] is reached.
    const ChmObject& o = layout_.objects.at(index);
    out.clear();
    out.reserve(static_cast<std::size_t>(o.length));
    System& s = *system_;
    s.sink = &out;
    s.sink_limit = static_cast<std::size_t>(o.length);
    const int error = files_->decompressor->extract(files_->decompressor, files_->entries[index], s.name.c_str());
    s.sink = nullptr;
    // Output shorter than the directory's length counts as a failure even when the decoder reports
    // none; it then falls to the default fault below.
    const bool decoded = error == MSPACK_ERR_OK && out.size() == o.length;
    position_.after(o, decoded);
    if (decoded)
        return true;
    out.clear();
    switch (error) {
    case MSPACK_ERR_DATAFORMAT:
    case MSPACK_ERR_SIGNATURE: fault = "has damaged compression settings"; break;
    case MSPACK_ERR_NOMEMORY: fault = "has compressed data too large to read"; break;
    default: fault = "has damaged compressed data"; break;
    }
    return false;
}

} // namespace help_engine
