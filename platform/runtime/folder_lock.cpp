#include "platform/runtime/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace runtime {

folder_lock::folder_lock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (fd_.get() < 0)
        return;
    int r;
    while ((r = ::flock(fd_.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    held_ = r == 0;
}

} // namespace runtime
