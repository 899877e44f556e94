// A filesystem of a few kilobytes, or a read-only one, for one test: a child
// process mounts a memory filesystem in a mount namespace of its own (made in
// a user namespace, so no superuser is needed) and holds it while the test
// reaches it through the child's root, /proc/PID/root. A full disk or a
// read-only one then refuses writes the way a real one does.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

class SmallFilesystem {
public:
    // kilobytes: the room on it (a multiple of 4); read_only: mounted so.
    SmallFilesystem(std::size_t kilobytes, bool read_only)
    {
        char pattern[] = "/tmp/plotwise-small-fs-XXXXXX";
        if (!::mkdtemp(pattern)) {
            why_not_ = std::string("no mount point: ") + std::strerror(errno);
            return;
        }
        mount_point_ = pattern;
        // Everything the child writes is made before the fork: after it, the
        // child of this many-threaded process makes only plain system calls.
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
        const std::string uid_map = "0 " + std::to_string(::geteuid()) + " 1";
        const std::string gid_map = "0 " + std::to_string(::getegid()) + " 1";
        const unsigned long flags = read_only ? MS_RDONLY : 0;
        int ready[2], hold[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(hold, O_CLOEXEC) != 0) {
            why_not_ = std::string("no pipe: ") + std::strerror(errno);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            auto put = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
                if (fd >= 0)
                    ::close(fd);
                return ok;
            };
            int err = 0;
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                err = errno;
            else if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", uid_map) ||
                     !put("/proc/self/gid_map", gid_map))
                err = errno ? errno : EPERM;
            else if (::mount("none", mount_point_.c_str(), "tmpfs", flags, options.c_str()) != 0)
                err = errno;
            const ssize_t told = ::write(ready[1], &err, sizeof err);
            (void)told;
            // Holds the mount until the test closes its end or is gone.
            char byte;
            while (::read(hold[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        int err = ECHILD;
        const bool heard = child_ > 0 && ::read(ready[0], &err, sizeof err) == static_cast<ssize_t>(sizeof err);
        ::close(ready[0]);
        if (!heard || err != 0) {
            why_not_ = std::string("no mount of its own: ") + std::strerror(heard ? err : ECHILD);
            return;
        }
        folder_ = "/proc/" + std::to_string(child_) + "/root" + mount_point_;
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;
    ~SmallFilesystem()
    {
        if (hold_ >= 0)
            ::close(hold_);
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
        std::error_code ec;
        if (!mount_point_.empty())
            std::filesystem::remove(mount_point_, ec);
    }

    // The filesystem's root as this process reaches it; empty when it could
    // not be made, and why_not() says why.
    const std::string& folder() const { return folder_; }
    const std::string& why_not() const { return why_not_; }

private:
    std::string mount_point_;
    std::string folder_;
    std::string why_not_;
    pid_t child_ = -1;
    int hold_ = -1;
};
