// Removing a storage file from the disk and from the list file, in steps
// that a kill at any point leaves recoverable: a note of the removal is
// written first, and the next start finishes or undoes what it names.
#pragma once

#include "graph/store/store_list_format.h"

#include <functional>
#include <string>

// The steps of a removal, in order; each is on the disk when it is reported.
enum class removal_step { noted, moved_aside, list_written, aside_deleted, note_removed };

// What went wrong, for the message the caller shows.
struct removal_failure {
    std::string what; // "The storage file" or the list's words
    std::string path;
    std::string problem;
    std::string consequence;
};

// Deletes the storage file path and writes the list file as after, the list
// without it; the caller holds the list's lock. False, with the reason in
// failure, when the file or the list could not be changed: both are then as
// they were. after_step, when given, is told of each step once it is done
// (tests stop the removal there).
bool remove_listed_file(const std::string& path, const store_list_contents& after, removal_failure& failure,
                        const std::function<void(removal_step)>& after_step = {});

// Under the list's lock, before the current storage file is read: a removal
// that was stopped part way is finished when its entry has left the list,
// and undone (the file put back) when the list still names it. Only the
// file that the removal itself moved aside is ever deleted or put back: a
// note naming anything else changes nothing but goes.
void finish_interrupted_removal(const std::string& list_file_path, const store_list_contents& list);
