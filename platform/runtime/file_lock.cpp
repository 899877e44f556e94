/*
 * Blocks in flock, starting again after EINTR; any other failure ends the wait.
 */
#include "platform/runtime/file_lock.h"

#include <cerrno>
#include <sys/file.h>

namespace runtime {

bool wait_for_lock(int fd)
{
    int r;
    while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return r == 0;
}

} // namespace runtime
