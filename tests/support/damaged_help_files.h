// Damaged copies of the program's built help file, made from it at test
// time: each changes one thing a careless reader would trust (a length, an
// offset, a chunk link, a field the help library divides by), found by
// reading the file's own layout, so the copies follow the help file as it grows.
#pragma once

#include <string>
#include <vector>

struct DamagedHelpFile {
    std::string name;  // a file name for the copy, "windows-per-reset-0.chm"
    std::string fault; // what the reader says of it: "has damaged compression settings"
    std::string bytes;
};

// The copies of the file at built; empty when it cannot be read.
std::vector<DamagedHelpFile> damaged_help_files(const std::string& built);
