#include "platform/forms/printout_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

std::string because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

// Writes all of data; 0, or the errno of the write that failed. A write
// that takes nothing counts as a full disk.
int write_all(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

PrintoutFile::~PrintoutFile() { discard(); }

bool PrintoutFile::create(const std::string& folder, DocumentFault& fault)
{
    discard();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        fault = {"The printout folder", folder, "cannot be made (" + ec.message() + ")"};
        return false;
    }
    for (long n = 1;; ++n) {
        const std::string path = folder + "/printout-" + std::to_string(n) + ".pdf";
        // Exclusive and not following: a name anything already has, a link
        // pointing nowhere included, is passed over and left as it is.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            fault = {"The printout", path, because("cannot be made", errno)};
            return false;
        }
        fd_.reset(fd);
        struct stat st {};
        ::fstat(fd, &st);
        device_ = st.st_dev;
        inode_ = st.st_ino;
        path_ = path;
        return true;
    }
}

bool PrintoutFile::write(std::string_view data, DocumentFault& fault)
{
    if (fd_.get() < 0) {
        fault = {"The printout", path_, "cannot be written (it was not made)"};
        return false;
    }
    int err = write_all(fd_.get(), data);
    // On the disk and whole: a full disk may show only at the sync.
    if (err == 0 && ::fsync(fd_.get()) != 0)
        err = errno;
    struct stat st {};
    if (err == 0 && (::fstat(fd_.get(), &st) != 0 || st.st_size != static_cast<off_t>(data.size())))
        err = EIO;
    if (err == 0 && ::close(fd_.release()) != 0)
        err = errno;
    if (err != 0) {
        fault = {"The printout", path_, because("cannot be written", err)};
        discard();
        return false;
    }
    path_.clear();
    return true;
}

void PrintoutFile::discard()
{
    if (path_.empty())
        return;
    // Only the file this made: another that took its name since stays.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_)
        ::unlink(path_.c_str());
    fd_.reset();
    path_.clear();
}

} // namespace forms
