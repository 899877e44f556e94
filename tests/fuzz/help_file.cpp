// Reads arbitrary bytes as a compiled help file and as the contents or index
// list inside one: a damaged file must be refused or read, never crash,
// hang or read past its end, and every stored file of one that opens must
// read or be refused the same way.
#include "platform/system/chm_file.h"
#include "platform/system/help_sitemap.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes as a file the reader can open by name.
class MemoryFile {
public:
    MemoryFile(const std::uint8_t* data, std::size_t size) : fd_(::memfd_create("help", MFD_CLOEXEC))
    {
        std::size_t done = 0;
        while (fd_ >= 0 && done < size) {
            const ssize_t n = ::write(fd_, data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    bool usable() const { return fd_ >= 0; }

private:
    int fd_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    help_engine::parse_sitemap(text);

    MemoryFile file(data, size);
    if (!file.usable())
        return 0;
    std::string why;
    auto help = help_engine::ChmFile::open(file.path(), &why);
    if (!help) {
        if (why.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    for (const std::string& stored : help->stored_files())
        help->read(stored);
    help->read_pages(); // as the viewer's search does
    for (const std::string& list : {help->contents_file(), help->index_file()})
        if (auto sitemap = help->read(list))
            for (const auto& entry : help_engine::parse_sitemap(*sitemap))
                help->contains(entry.local);
    help->window_type(help->default_window());
    help->topic_of_context(1030);
    return 0;
}
