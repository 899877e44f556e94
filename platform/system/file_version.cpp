/*
 * Finds a version record in a file by searching its bytes, and builds such a record for writing.
 * Both readers map the file, hand the view to find_record and let the mapping go on return. The
 * record comes back as decoded numbers, so nothing returned points into the mapping. A file that
 * cannot be mapped gives an empty view and so counts as having no record.
 */
#include "platform/system/file_version.h"

#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file mapped for reading, released with the object.
class MappedFile {
public:
    explicit MappedFile(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st {};
        // mmap refuses a length of zero, so an empty file is left unmapped. The mapping stays
        // valid after the descriptor is closed.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const char*>(p);
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    // A copy would unmap the same pages twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile()
    {
        if (data_)
            ::munmap(const_cast<char*>(data_), size_);
    }
    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

std::uint32_t dword(const char* p)
{
    // Through unsigned char, a byte such as 0xEF does not spread its sign into the higher bits.
    auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

std::optional<FixedFileInfo> find_record(std::string_view bytes)
{
    // Not a whole record: a constant one here would be found in the reader's own file.
    const std::string_view tag("FILEVER\0", 8);
    const std::size_t record_size = tag.size() + 6 * 4;
    std::size_t at = 0;
    // The tag may also stand in the reader's own code: only a whole record counts.
    while ((at = bytes.find(tag, at)) != std::string_view::npos) {
        // A record takes 8 + 24 = 32 bytes. When this match has too little room behind it, every
        // later one has even less.
        if (at + record_size > bytes.size())
            break;
        const char* p = bytes.data() + at + tag.size();
        if (dword(p) == 0xFEEF04BD && dword(p + 4) == 0x00010000)
            return FixedFileInfo{dword(p), dword(p + 4), dword(p + 8), dword(p + 12), dword(p + 16), dword(p + 20)};
        at += 1;
    }
    return std::nullopt;
}

} // namespace

std::string version_record_bytes(std::uint16_t major, std::uint16_t minor, std::uint16_t build, std::uint16_t revision)
{
    std::string out = "FILEVER";
    out += '\0';
    auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // Version 4.74.8702.0 gives ms 0x0004004A and ls 0x21FE0000; put then writes ms as 4A 00 04
    // 00, the order dword reads back.
    const std::uint32_t ms = static_cast<std::uint32_t>(major) << 16 | minor;
    const std::uint32_t ls = static_cast<std::uint32_t>(build) << 16 | revision;
    for (std::uint32_t v : {0xFEEF04BDu, 0x00010000u, ms, ls, ms, ls})
        put(v);
    return out;
}

std::uint32_t version_info_size(const std::string& path)
{
    MappedFile f(path);
    return find_record(f.bytes()) ? static_cast<std::uint32_t>(sizeof(VersionRecord)) : 0;
}

std::optional<FixedFileInfo> read_version_info(const std::string& path)
{
    MappedFile f(path);
    return find_record(f.bytes());
}
