#include "platform/runtime/file_replacement.h"

#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/file_lock.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace runtime {

namespace {

constexpr std::string_view name_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// What marks a file as a temporary of this program: no name a person gives a
// copy of a file ("picture.bmp.Backup", ".Copy01") has it, so a cleanup that
// goes by it removes only files a writer here made.
constexpr std::string_view temporary_mark = ".plotwise-tmp-";
constexpr std::size_t suffix_length = 6;
// As many links as the system itself follows in one path.
constexpr int most_links = 40;

std::string because(int err) { return std::string("cannot be written (") + std::strerror(err) + ")"; }

// The folder of path ("." for a bare name) and its file name.
std::pair<std::string, std::string> split_path(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// The names a path leads through: path itself, then each link's target in
// turn, ending with a name that is no link (a file, a folder, or nothing).
struct link_chain {
    std::vector<std::string> names;
    bool ends_in_nothing = false;
    int error = 0; // errno when the chain could not be followed
};

link_chain follow_links(const std::string& path)
{
    link_chain chain;
    chain.names.push_back(path);
    for (;;) {
        const std::string& name = chain.names.back();
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0) {
            chain.ends_in_nothing = errno == ENOENT;
            if (!chain.ends_in_nothing)
                chain.error = errno;
            return chain;
        }
        if (!S_ISLNK(st.st_mode))
            return chain;
        if (chain.names.size() > most_links) {
            chain.error = ELOOP;
            return chain;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            chain.error = n < 0 ? errno : ENAMETOOLONG; // changed while it was read
            return chain;
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative target is read from the link's own folder.
        if (!target.starts_with('/')) {
            const std::string folder = split_path(name).first;
            target = (folder == "/" ? folder : folder + "/") + target;
        }
        chain.names.push_back(std::move(target));
    }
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
    return s;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name still leads to the file held open.
bool names_file(const std::string& name, int fd)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && same_file(held, named);
}

// A fresh temporary beside path, locked; its name goes to name. The lock is
// taken after the creation, so a cleaner may remove the file in between: the
// name is checked to still be the file held, and another is made when not.
// A temporary that cannot be locked is removed again: a cleaner could not
// tell it from a dead writer's, nor this writer hold it.
int make_temporary(const std::string& path, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + std::string(temporary_mark) + random_suffix();
        file_descriptor fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (!wait_for_lock(fd.get())) {
            const int err = errno;
            if (names_file(name, fd.get()))
                ::unlink(name.c_str());
            errno = err;
            return -1;
        }
        if (names_file(name, fd.get()))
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
    if (name.size() != target_name.size() + temporary_mark.size() + suffix_length || !name.starts_with(target_name) ||
        name.substr(target_name.size(), temporary_mark.size()) != temporary_mark)
        return false;
    return name.substr(name.size() - suffix_length).find_first_not_of(name_letters) == std::string_view::npos;
}

namespace {

// The stale temporaries of the file at path itself, links not followed.
void remove_stale_temporaries_beside(const std::string& path)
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
        // A writer here makes a plain file of its own with one name.
        struct stat named {};
        if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() ||
            named.st_nlink != 1)
            continue;
        file_descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a living writer holds it
        // Still the file that was locked: not renamed into place meanwhile.
        struct stat held {};
        if (::fstat(fd.get(), &held) == 0 && same_file(held, named) && names_file(name, fd.get()))
            ::unlink(name.c_str());
    }
    ::closedir(dir);
}

} // namespace

void remove_stale_temporaries(const std::string& path)
{
    // Temporaries lie beside the file a write replaced: beside each name the
    // path leads through, in case the links were changed since.
    const link_chain chain = follow_links(path);
    for (const std::string& name : chain.names)
        remove_stale_temporaries_beside(name);
}

bool replace_file(const std::string& path, std::string_view data, std::string& error)
{
    const link_chain chain = follow_links(path);
    if (chain.error != 0) {
        error = because(chain.error);
        return false;
    }
    // A link to nothing is no file of the program's: a file made where it
    // points could land anywhere, and one in its place would fork it.
    if (chain.ends_in_nothing && chain.names.size() > 1) {
        error = "cannot be written (it is a symbolic link to " + chain.names.back() + ", which does not exist)";
        return false;
    }
    for (const std::string& name : chain.names)
        remove_stale_temporaries_beside(name);
    const std::string& file = chain.names.back();
    std::string temporary;
    file_descriptor fd(make_temporary(file, temporary));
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
    if (::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        return fail(errno);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail(errno);
    // The lock goes with the descriptor, after the rename.
    fd.reset();
    sync_folder(split_path(file).first);
    return true;
}

} // namespace runtime
