// Waiting for the exclusive advisory lock that the program's instances take
// on a file or folder they share.
#pragma once

namespace runtime {

// Waits until the open file `fd` is locked for this holder alone; a signal
// that interrupts the wait does not end it. False, with errno set, when the
// file cannot be locked.
bool wait_for_lock(int fd);

} // namespace runtime
