// Files written whole: the new content goes to a temporary file beside the
// target and takes its place by a rename only once it is on the disk, so a
// writer killed at any moment leaves the old file or the new one, never a part.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Replaces path by data. A path that is a symbolic link (or a chain of them)
// has the file it leads to replaced and stays a link; a link that leads to
// no file is refused, so that nothing is made where it points. The temporary
// lies beside the file replaced, named "NAME.plotwise-tmp-XXXXXX" (six random
// letters or digits), made exclusively and locked for as long as it lives. A
// new file gets 0666 less the umask; a file that exists keeps the mode it
// has. Stale temporaries of path are removed first. On failure error holds
// the reason and path is as it was.
bool replace_file(const std::string& path, std::string_view data, std::string& error);

// Removes the temporaries of path (those of the file it leads to, when it is
// a link) whose writers are gone: a writer holds a lock on its temporary
// until it has renamed it, so one that can be locked was left by a writer
// that died. Another running writer's is left alone, and so is every file
// without the temporaries' mark, whatever its name is like.
void remove_stale_temporaries(const std::string& path);

// True when name is one of the temporaries of a file named target_name by
// its form: target_name, ".plotwise-tmp-" and six letters or digits.
bool is_temporary_name(std::string_view target_name, std::string_view name);

} // namespace runtime
