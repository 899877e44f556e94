// Files written whole: the new content goes to a temporary file beside the
// target and takes its place by a rename only once it is on the disk, so a
// writer killed at any moment leaves the old file or the new one, never a part.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Replaces path by data. The temporary is "path.XXXXXX" (six random letters
// or digits), made exclusively and locked for as long as it lives. A new file
// gets 0666 less the umask; a file that exists keeps the mode it has. Stale
// temporaries of path are removed first. On failure error holds errno's text
// and path is as it was.
bool replace_file(const std::string& path, std::string_view data, std::string& error);

// Removes the temporaries of path ("path.XXXXXX") whose writers are gone: a
// writer holds a lock on its temporary until it has renamed it, so one that
// can be locked was left by a writer that died. Another running writer's is
// left alone.
void remove_stale_temporaries(const std::string& path);

// True when name is one of path's temporaries by its form: path's file name,
// a dot and six letters or digits, not all of them lower-case letters.
bool is_temporary_name(std::string_view target_name, std::string_view name);

} // namespace runtime
