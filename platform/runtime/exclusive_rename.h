// Moving a file to a name that no file has, without ever replacing one that
// appears there meanwhile, and making a folder's changes durable.
#pragma once

#include <string>

namespace runtime {

// Renames from to to, refusing (errno EEXIST) when to exists, whatever
// appeared there since a look-up. Where the file system cannot rename that
// way, the file is linked to the new name and the old name removed, which
// refuses just the same. On failure errno says why and from is untouched.
bool rename_exclusive(const std::string& from, const std::string& to);

// Makes the names in folder durable: what was created, renamed or removed
// there survives a crash. False when the folder cannot be opened or synced.
bool sync_folder(const std::string& folder);

// The folder of path ("." for a bare name).
std::string folder_of(const std::string& path);

} // namespace runtime
