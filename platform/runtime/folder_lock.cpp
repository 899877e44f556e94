/*
 * Locks the folder's own descriptor; the member keeps it open, so destroying the object drops the
 * lock.
 */
#include "platform/runtime/folder_lock.h"

#include "platform/runtime/file_lock.h"

#include <fcntl.h>

namespace runtime {

folder_lock::folder_lock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (fd_.get() < 0)
        return;
    held_ = wait_for_lock(fd_.get());
}

} // namespace runtime
