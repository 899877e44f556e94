// The slot table of the current storage file, as the store's own files set it.
#pragma once

#include "graph/store/storage_file.h"

// Makes the slot table describe the records read.
void take_slot_table(const storage_contents& c);
// A table that lets nothing be saved, loaded or deleted until the current
// file is read again: it could not be read, and nothing may refer to records
// it may not hold.
void mark_unreadable();
