// The slot table of the current storage file, as the store's own files set it.
#pragma once

#include "graph/store/storage_file.h"

#include <string>

// What record_in_use holds for a slot: a damaged record counts as taken, so
// that no save ever writes over it, but it is neither listed nor loaded.
namespace slot {
constexpr PX_main::Integer free = 0;
constexpr PX_main::Integer in_use = 1;
constexpr PX_main::Integer damaged = 2;
}

// Makes the slot table describe the records read from path, and names its
// damaged records, if any, in one message.
void take_slot_table(const storage_contents& c, const std::string& path);
// A table that lets nothing be saved, loaded or deleted until the current
// file is read again: it could not be read, and nothing may refer to records
// it may not hold.
void mark_unreadable();
