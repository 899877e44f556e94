#include "graph/store/store_removal.h"

#include "graph/state/program_state.h"
#include "graph/store/store_list_format.h"
#include "graph/store/whole_file.h"
#include "platform/runtime/exclusive_rename.h"
#include "platform/runtime/file_replacement.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* aside_suffix = ".removing";
constexpr std::size_t note_limit = 64u << 10;
// Names beside the file that a removal tries before it gives up.
constexpr int aside_attempts = 1000;

std::string note_path(const std::string& list_file_path) { return list_file_path + aside_suffix; }

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name beside path that no file has now; the move to it refuses to
// replace one that appears there before it is taken.
std::string aside_name(const std::string& path, int from)
{
    for (int i = from;; ++i) {
        std::string name = path + aside_suffix + (i ? std::to_string(i) : std::string());
        if (!exists(name))
            return name;
    }
}

// Only a name made by aside_name for path is ever put back or deleted.
bool is_aside_of(const std::string& path, const std::string& aside)
{
    const std::string stem = path + aside_suffix;
    if (path.empty() || !aside.starts_with(stem))
        return false;
    const std::string number = aside.substr(stem.size());
    return number.find_first_not_of("0123456789") == std::string::npos;
}

// What tells the file that a removal moved aside from any other: a rename
// keeps all of these, and a file made later by that name has others.
using file_identity = std::array<long long, 6>;

file_identity identity_of(const struct stat& st)
{
    return {static_cast<long long>(st.st_dev),         static_cast<long long>(st.st_ino),
            static_cast<long long>(st.st_mode),        static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec)};
}

std::string identity_text(const file_identity& id)
{
    std::string text;
    for (const long long v : id)
        text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

std::optional<file_identity> parse_identity(std::string_view text)
{
    file_identity id{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != ' ')
                return std::nullopt;
            ++p;
        }
        const auto [next, ec] = std::from_chars(p, end, id[i]);
        if (ec != std::errc() || next == p)
            return std::nullopt;
        p = next;
    }
    if (p != end)
        return std::nullopt;
    return id;
}

// A note as a removal writes it: the file, where it went, and what it is.
struct removal_note {
    std::string path;
    std::string aside;
    file_identity identity{};
};

std::optional<removal_note> parse_note(const std::string& text)
{
    removal_note note;
    std::size_t start = 0;
    std::string lines[3];
    for (std::string& line : lines) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return std::nullopt;
        line = text.substr(start, end - start);
        start = end + 1;
    }
    const std::optional<file_identity> identity = parse_identity(lines[2]);
    if (start != text.size() || !identity)
        return std::nullopt;
    return removal_note{lines[0], lines[1], *identity};
}

std::string default_entry_text()
{
    return storage_state.default_store_entry.empty() ? std::string("\\DEF-STORE.pwz")
                                                     : storage_state.default_store_entry;
}

void remove_note(const std::string& note)
{
    ::unlink(note.c_str());
    runtime::sync_folder(runtime::folder_of(note));
}

std::string because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

} // namespace

bool remove_listed_file(const std::string& path, const store_list_contents& after, removal_failure& failure,
                        const std::function<void(removal_step)>& after_step)
{
    const auto step = [&](removal_step s) {
        if (after_step)
            after_step(s);
    };
    const std::string& list_file = storage_state.list_file_path;
    const std::string note = note_path(list_file);
    const std::string folder = runtime::folder_of(path);

    // The file is moved aside first, so that a list that cannot be written
    // gets it back and nothing is lost; the note says where it went and what
    // it is, so that a kill before the list is written gets it back at the
    // next start, and nothing else is ever taken for it.
    struct stat st {};
    const bool present = ::lstat(path.c_str(), &st) == 0;
    if (!present && errno != ENOENT) {
        failure = {"The storage file", path, because("cannot be deleted", errno), "It stays in the list."};
        return false;
    }
    std::string aside;
    std::string error;
    for (int attempt = 0; present; ++attempt) {
        aside = aside_name(path, attempt);
        if (!runtime::replace_file(note, path + "\n" + aside + "\n" + identity_text(identity_of(st)) + "\n", error)) {
            failure = {"The list of storage files", list_file, error, "The storage file was not deleted."};
            return false;
        }
        if (attempt == 0)
            step(removal_step::noted);
        if (runtime::rename_exclusive(path, aside))
            break;
        // A file that took the name since it was looked up is left alone.
        const int err = errno;
        if (err != EEXIST || attempt + 1 >= aside_attempts) {
            remove_note(note);
            failure = {"The storage file", path, because("cannot be deleted", err), "It stays in the list."};
            return false;
        }
    }
    if (present)
        runtime::sync_folder(folder);
    step(removal_step::moved_aside);
    if (!runtime::replace_file(
            list_file, format_store_list(after.entries, after.count, after.selected, default_entry_text()), error)) {
        std::string consequence = "The storage file was not deleted.";
        if (present && !runtime::rename_exclusive(aside, path))
            consequence += " A file that took its place meanwhile was left alone; its functions are kept as " + aside +
                           ".";
        if (present)
            runtime::sync_folder(folder);
        remove_note(note);
        failure = {"The list of storage files", list_file, error, consequence};
        return false;
    }
    step(removal_step::list_written);
    if (present) {
        ::unlink(aside.c_str());
        runtime::sync_folder(folder);
    }
    step(removal_step::aside_deleted);
    remove_note(note);
    step(removal_step::note_removed);
    return true;
}

void finish_interrupted_removal(const std::string& list_file_path, const store_list_contents& list)
{
    const std::string note_file = note_path(list_file_path);
    // What a removal killed while it wrote its note left behind.
    runtime::remove_stale_temporaries(note_file);
    std::string text, error;
    if (read_whole_file(note_file, note_limit, text, error) != read_outcome::read)
        return;
    const std::optional<removal_note> note = parse_note(text);
    struct stat st {};
    // Only the very file the removal moved aside, by its own aside name.
    if (note && is_aside_of(note->path, note->aside) && ::lstat(note->aside.c_str(), &st) == 0 &&
        identity_of(st) == note->identity) {
        bool listed = false;
        for (std::size_t i = 2; i < list.entries.size() && i <= static_cast<std::size_t>(list.count); ++i)
            listed = listed || list.entries[i] == note->path;
        struct stat at_path {};
        const bool path_taken = ::lstat(note->path.c_str(), &at_path) == 0;
        // Killed inside a move by link and unlink, both names are the file.
        const bool same_file = path_taken && at_path.st_dev == st.st_dev && at_path.st_ino == st.st_ino;
        if (!listed || same_file) {
            ::unlink(note->aside.c_str());
            runtime::sync_folder(runtime::folder_of(note->aside));
        } else if (!path_taken) {
            if (!runtime::rename_exclusive(note->aside, note->path))
                return; // the note stays, for the next start to try again
            runtime::sync_folder(runtime::folder_of(note->path));
        }
    }
    remove_note(note_file);
}
