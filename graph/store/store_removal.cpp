#include "graph/store/store_removal.h"

#include "graph/state/program_state.h"
#include "graph/store/store_list_format.h"
#include "graph/store/store_paths.h"
#include "graph/store/whole_file.h"
#include "platform/runtime/file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using PX_main::Integer;

namespace {

constexpr const char* aside_suffix = ".removing";
constexpr std::size_t note_limit = 64u << 10;

std::string note_path(const std::string& list_file_path) { return list_file_path + aside_suffix; }

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name beside path that no file has, to move the file to while the list is rewritten.
std::string aside_name(const std::string& path)
{
    for (int i = 0;; ++i) {
        std::string name = path + aside_suffix + (i ? std::to_string(i) : std::string());
        if (!exists(name))
            return name;
    }
}

// Only a name made by aside_name for path is ever put back or deleted.
bool is_aside_of(const std::string& path, const std::string& aside)
{
    const std::string stem = path + aside_suffix;
    if (!aside.starts_with(stem))
        return false;
    const std::string number = aside.substr(stem.size());
    return number.find_first_not_of("0123456789") == std::string::npos;
}

std::string default_entry_text()
{
    return storage_state.default_store_entry.empty() ? std::string("\\DEF-STORE.pwz")
                                                     : storage_state.default_store_entry;
}

} // namespace

bool remove_listed_file(Integer n, store_list_contents& after, removal_failure& failure,
                        const std::function<void(removal_step)>& after_step)
{
    const auto step = [&](removal_step s) {
        if (after_step)
            after_step(s);
    };
    const std::string path = storage_state.store_list[static_cast<std::size_t>(n)];
    const std::string& list_file = storage_state.list_file_path;
    const std::string note = note_path(list_file);

    store_list_contents list;
    list.entries.assign(storage_state.store_list.begin(),
                        storage_state.store_list.begin() + storage_state.store_count + 1);
    list.entries.erase(list.entries.begin() + n);
    list.count = static_cast<Integer>(storage_state.store_count - 1);
    list.selected = storage_state.store_selected;
    if (n == storage_state.store_selected)
        list.selected = 1;
    else if (list.selected > n)
        list.selected = static_cast<Integer>(list.selected - 1);

    // The file is moved aside first, so that a list that cannot be written
    // gets it back and nothing is lost; the note says where it went, so that
    // a kill before the list is written gets it back at the next start.
    const std::string aside = aside_name(path);
    std::string error;
    if (!runtime::replace_file(note, path + "\n" + aside + "\n", error)) {
        failure = {"The list of storage files", list_file, error, "The storage file was not deleted."};
        return false;
    }
    step(removal_step::noted);
    const bool present = ::rename(path.c_str(), aside.c_str()) == 0;
    if (!present && errno != ENOENT) {
        const int err = errno;
        ::unlink(note.c_str());
        failure = {"The storage file", path, std::string("cannot be deleted (") + std::strerror(err) + ")",
                   "It stays in the list."};
        return false;
    }
    step(removal_step::moved_aside);
    if (!runtime::replace_file(
            list_file, format_store_list(list.entries, list.count, list.selected, default_entry_text()), error)) {
        if (present)
            ::rename(aside.c_str(), path.c_str());
        ::unlink(note.c_str());
        failure = {"The list of storage files", list_file, error, "The storage file was not deleted."};
        return false;
    }
    step(removal_step::list_written);
    if (present)
        ::unlink(aside.c_str());
    step(removal_step::aside_deleted);
    ::unlink(note.c_str());
    step(removal_step::note_removed);
    after = std::move(list);
    return true;
}

void finish_interrupted_removal(const std::string& list_file_path, const store_list_contents& list)
{
    const std::string note = note_path(list_file_path);
    // What a removal killed while it wrote its note left behind.
    runtime::remove_stale_temporaries(note);
    std::string text, error;
    if (read_whole_file(note, note_limit, text, error) != read_outcome::read)
        return;
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second != std::string::npos) {
        const std::string path = text.substr(0, first);
        const std::string aside = text.substr(first + 1, second - first - 1);
        bool listed = false;
        for (std::size_t i = 2; i < list.entries.size() && i <= static_cast<std::size_t>(list.count); ++i)
            listed = listed || list.entries[i] == path;
        if (!path.empty() && is_aside_of(path, aside) && exists(aside)) {
            if (!listed)
                ::unlink(aside.c_str());
            else if (!exists(path) && ::rename(aside.c_str(), path.c_str()) != 0)
                return; // the note stays, for the next start to try again
        }
    }
    ::unlink(note.c_str());
}
