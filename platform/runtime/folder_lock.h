// A lock that the programs sharing one folder take, one at a time, around a
// change of the files in it that must not interleave with another's.
#pragma once

#include "platform/runtime/file_descriptor.h"

#include <string>

namespace runtime {

class folder_lock {
public:
    // Waits until no other holder has the folder. A folder that cannot be
    // opened or locked (missing, or on a file system without such locks)
    // leaves the lock not held: the change then goes ahead alone, and the
    // writes of it say what fails.
    explicit folder_lock(const std::string& folder);
    bool held() const { return held_; }

private:
    file_descriptor fd_;
    bool held_ = false;
};

} // namespace runtime
