// File search, long path names and environment-string expansion.
#pragma once

#include <optional>
#include <string>

// The path of the file or folder that path names: path itself when it
// exists, else the entry of its folder whose name matches the last part
// without regard to case. nullopt when there is none.
std::optional<std::string> find_file(const std::string& path);

// The path with every part spelled as it stands on disk (parts match without
// regard to case); empty when some part does not exist.
std::string long_path_name(const std::string& path);

// Replaces each %NAME% by the value of the environment variable NAME; a name
// that is not set is left as it stands, and "%%" stays.
std::string expand_environment_strings(const std::string& text);
