/*
 * Reads a regular file into a string in 4096-byte chunks, refusing one larger than the caller's
 * byte limit. A path that does not exist is told apart from a failure, and only a failure sets the
 * error text.
 */
#include "graph/store/whole_file.h"

#include "platform/runtime/file_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }


} // namespace

read_outcome read_whole_file(const std::string& path, std::size_t limit, std::string& text, std::string& error)
{
    // O_NONBLOCK keeps the open from waiting on a named pipe with no writer; the file type check
    // below then turns the pipe away.
    runtime::file_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return read_outcome::missing;
        error = because("cannot be opened", errno);
        return read_outcome::failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "is not a file";
        return read_outcome::failed;
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        error = "is too large";
        return read_outcome::failed;
    }
    std::string data;
    std::vector<char> chunk(4096);
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = because("cannot be read", errno);
            return read_outcome::failed;
        }
        if (n == 0)
            break;
        data.append(chunk.data(), static_cast<std::size_t>(n));
        // Checked again after the size test above, because the file can grow while it is being
        // read.
        if (data.size() > limit) {
            error = "is too large";
            return read_outcome::failed;
        }
    }
    // The caller's text is replaced only here, so it keeps its old value on a missing or failed
    // read.
    text = std::move(data);
    return read_outcome::read;
}
