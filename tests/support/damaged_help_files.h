// Damaged copies of the program's built help file, made from it at test
// time: each changes one thing a careless reader would trust (a length, an
// offset, a chunk link, a field a decoder divides by or sizes its buffers
// from), found by reading the file's own layout, so the copies follow the
// help file as it grows. Each must be refused with a message or read as the
// built file reads; a stored file that does not decode is refused, never read
// otherwise.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct DamagedHelpFile {
    std::string name;  // a file name for the copy, "windows-per-reset-0.chm"
    std::string fault; // what the reader says of it ("has damaged compression settings"),
                       // or empty when it opens
    // When it opens: the one stored file that does not decode, or empty when
    // every stored file reads as in the built file.
    std::string unreadable = {};
};

// A copy by its name, in test names and messages.
inline void PrintTo(const DamagedHelpFile& d, std::ostream* out) { *out << d.name; }

// A copy's name as a test's name: "windows-per-reset-0.chm" is windows_per_reset_0.
std::string test_name_of(const DamagedHelpFile& d);

// The copies, by name; the same list whatever the built file holds.
const std::vector<DamagedHelpFile>& damaged_help_files();

// The bytes of the copy of that name, made from the file at built; empty when
// the built file lacks the layout the copies are made from.
std::string damaged_help_file_bytes(const std::string& built, const std::string& name);

// A copy whose page at page (a stored path, "/pages/welcome.html") holds the
// first bytes of the binary full-text search index instead of its text: it
// decodes, but it is no page.
std::string help_file_with_binary_page(const std::string& built, const std::string& page);
