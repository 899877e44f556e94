#include "platform/runtime/file_replacement.h"

#include "platform/runtime/file_descriptor.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

constexpr std::string_view name_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffix_length = 6;
// A suffix of lower-case letters only may be a word a person gave a copy of
// the file (".backup", ".before"); a temporary's always holds another sign.
constexpr std::string_view lower_letters = "abcdefghijklmnopqrstuvwxyz";

std::string because(int err) { return std::string("cannot be written (") + std::strerror(err) + ")"; }


// The folder of path ("." for a bare name) and its file name.
std::pair<std::string, std::string> split_path(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

std::string random_suffix()
{
    unsigned char bytes[suffix_length];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // No random source: the clock and the process still make a name
            // that exclusive creation then checks.
            std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                                 static_cast<std::uint64_t>(::time(nullptr)) ^ reinterpret_cast<std::uintptr_t>(&n);
            for (std::size_t i = got; i < sizeof bytes; ++i, seed = seed * 6364136223846793005ull + 1)
                bytes[i] = static_cast<unsigned char>(seed >> 33);
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    std::string s;
    for (unsigned char b : bytes)
        s += name_letters[b % name_letters.size()];
    if (s.find_first_not_of(lower_letters) == std::string::npos)
        s.back() = name_letters[bytes[0] % 26]; // an upper-case letter
    return s;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A fresh temporary beside path, locked; its name goes to name. The lock is
// taken after the creation, so a cleaner may remove the file in between: the
// name is checked to still be the file held, and another is made when not.
int make_temporary(const std::string& path, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + "." + random_suffix();
        file_descriptor fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (::flock(fd.get(), LOCK_EX) != 0)
            return -1;
        struct stat held {
        }, named{};
        if (::fstat(fd.get(), &held) == 0 && ::lstat(name.c_str(), &named) == 0 && same_file(held, named))
            return fd.release();
    }
    errno = EEXIST;
    return -1;
}

bool write_all(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void sync_folder(const std::string& folder)
{
    file_descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

bool is_temporary_name(std::string_view target_name, std::string_view name)
{
    if (name.size() != target_name.size() + 1 + suffix_length || !name.starts_with(target_name) ||
        name[target_name.size()] != '.')
        return false;
    const std::string_view suffix = name.substr(target_name.size() + 1);
    return suffix.find_first_not_of(name_letters) == std::string_view::npos &&
           suffix.find_first_not_of(lower_letters) != std::string_view::npos;
}

void remove_stale_temporaries(const std::string& path)
{
    const auto [folder, target_name] = split_path(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = folder == "/" ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(target_name, entry->d_name))
            continue;
        const std::string name = prefix + entry->d_name;
        struct stat named {};
        if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
            continue;
        file_descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a living writer holds it
        // Still the file that was locked: not renamed into place meanwhile.
        struct stat held {
        }, now{};
        if (::fstat(fd.get(), &held) == 0 && ::lstat(name.c_str(), &now) == 0 && same_file(held, now) &&
            same_file(held, named))
            ::unlink(name.c_str());
    }
    ::closedir(dir);
}

bool replace_file(const std::string& path, std::string_view data, std::string& error)
{
    remove_stale_temporaries(path);
    std::string temporary;
    file_descriptor fd(make_temporary(path, temporary));
    if (fd.get() < 0) {
        error = because(errno);
        return false;
    }
    auto fail = [&](int err) {
        ::unlink(temporary.c_str());
        error = because(err);
        return false;
    };
    if (!write_all(fd.get(), data))
        return fail(errno);
    // A rewrite keeps the mode the file has; a new file has its creation's.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        return fail(errno);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(errno);
    // The lock goes with the descriptor, after the rename.
    fd.reset();
    sync_folder(split_path(path).first);
    return true;
}

} // namespace runtime
