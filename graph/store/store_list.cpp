// The list of storage files: read at start-up, and changed by using a new
// storage file or removing one; the list file always names the current file.
#include "graph/store/PX_store.h"
#include "graph/store/store_view.h"

#include "graph/state/mbx.h"
#include "graph/store/store_list_format.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_paths.h"
#include "graph/store/store_removal.h"
#include "graph/store/store_slots.h"
#include "graph/store/whole_file.h"
#include "platform/forms/form.h"
#include "platform/forms/list_box.h"
#include "platform/runtime/exclusive_rename.h"
#include "platform/runtime/file_replacement.h"
#include "platform/runtime/folder_lock.h"
#include "platform/system/data_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using PX_main::False;
using PX_main::Integer;
using PX_main::True;

namespace {

constexpr std::size_t list_file_limit = 16u << 20;
constexpr Integer most_entries = 32767;
constexpr const char* removing_title = "DELETING A CATALOGUE";
constexpr const char* list_words = "The list of storage files";

std::string default_entry_text()
{
    return storage_state.default_store_entry.empty() ? std::string("\\DEF-STORE.pwz")
                                                     : storage_state.default_store_entry;
}

bool write_list(const std::vector<std::string>& entries, Integer count, Integer selected, std::string& error)
{
    return runtime::replace_file(storage_state.list_file_path,
                                 format_store_list(entries, count, selected, default_entry_text()), error);
}

void take_list(std::vector<std::string> entries, Integer count, Integer selected)
{
    storage_state.store_list = std::move(entries);
    storage_state.store_count = count;
    storage_state.store_selected = selected;
    storage_state.current_storage_file = storage_state.store_list[static_cast<std::size_t>(selected)];
}

// Running programs that share the data folder change the list one at a time,
// each holding the folder's lock; none holds it while a box is up.
std::string list_lock_folder(const std::string& list_file_path) { return runtime::folder_of(list_file_path); }

Integer index_in(const store_list_contents& list, const std::string& path)
{
    for (int i = 1; i <= list.count; ++i)
        if (list.entries[static_cast<std::size_t>(i)] == path)
            return static_cast<Integer>(i);
    return 0;
}

// The list as it is on disk now, for a change made under the list's lock, so
// that what other running programs wrote to it stands; the list in memory
// where the file is missing or no sound list. A removal that one of them did
// not live to finish is finished first.
store_list_contents list_for_change()
{
    store_list_contents list;
    list.entries.assign(storage_state.store_list.begin(),
                        storage_state.store_list.begin() + storage_state.store_count + 1);
    list.count = storage_state.store_count;
    list.selected = storage_state.store_selected;
    std::string text, error;
    if (read_whole_file(storage_state.list_file_path, list_file_limit, text, error) == read_outcome::read) {
        if (std::optional<store_list_contents> on_disk = parse_store_list(text)) {
            list = std::move(*on_disk);
            list.entries[1] = default_store_path();
        }
    }
    finish_interrupted_removal(storage_state.list_file_path, list);
    return list;
}

bool same_entries(const store_list_contents& list)
{
    return list.count == storage_state.store_count &&
           std::equal(list.entries.begin() + 1, list.entries.begin() + list.count + 1,
                      storage_state.store_list.begin() + 1);
}

// Under the list's lock: path put in the list as it is on disk and selected
// (n), the list written, the storage file read. Empty when done; else what
// to say, once the lock is let go. Everything is read and written before
// anything is taken, so a file or list that fails leaves the current storage
// file as it was.
std::function<void()> select_in_list(const std::string& path, store_list_contents& list, Integer& n,
                                     storage_contents& records)
{
    const runtime::folder_lock lock(list_lock_folder(storage_state.list_file_path));
    list = list_for_change();
    n = index_in(list, path);
    if (n == 0) {
        if (list.count >= most_entries)
            return [] {
                store_message("The list of storage files is full; remove a storage file first.", mbx::icon_information,
                              file_fault_title);
            };
        list.entries.resize(static_cast<std::size_t>(list.count) + 1);
        list.entries.push_back(path);
        list.count = static_cast<Integer>(list.count + 1);
        n = list.count;
    }
    std::string error;
    if (!read_storage_file(path, true, records, error))
        return [path, error] {
            report_file_fault("The storage file", path, error, "It was not made the current storage file.");
        };
    if (!write_list(list.entries, list.count, n, error)) {
        if (records.created)
            ::unlink(path.c_str());
        return [error] {
            report_file_fault(list_words, storage_state.list_file_path, error,
                              "The storage file was not made current.");
        };
    }
    return {};
}

// Under the list's lock: path's entry taken out of the list as it is on
// disk, the file deleted, and the list taken, with current kept current
// while it is listed. Another program may have removed the entry already:
// then nothing is left to delete, and the list is taken as it stands.
bool remove_from_list(const std::string& path, const std::string& current, removal_failure& failure)
{
    const runtime::folder_lock lock(list_lock_folder(storage_state.list_file_path));
    store_list_contents after = list_for_change();
    const Integer m = index_in(after, path);
    if (m > 1) {
        after.entries.erase(after.entries.begin() + m);
        after.count = static_cast<Integer>(after.count - 1);
    }
    after.selected = current == path ? Integer{0} : index_in(after, current);
    if (after.selected == 0)
        after.selected = 1;
    if (m > 1 && !remove_listed_file(path, after, failure))
        return false;
    take_list(std::move(after.entries), after.count, after.selected);
    return true;
}

} // namespace

void read_store_list(const std::string& list_file_path)
{
    if (storage_state.list_file_path.empty())
        storage_state.list_file_path = list_file_path;
    std::string folder_error;
    make_data_folder(store_folder(), folder_error);
    std::optional<runtime::folder_lock> lock(std::in_place, list_lock_folder(list_file_path));
    // What a rewrite killed before its rename left behind.
    runtime::remove_stale_temporaries(list_file_path);

    std::string text;
    std::string error;
    std::optional<store_list_contents> list;
    // What is wrong with the list, and what of it was kept; empty when it is sound.
    std::string problem;
    std::string kept;
    const read_outcome outcome = read_whole_file(list_file_path, list_file_limit, text, error);
    if (outcome == read_outcome::read) {
        list = parse_store_list(text);
        if (!list) {
            // Each entry that still reads is kept; only the rest is dropped.
            store_list_salvage s = salvage_store_list(text);
            problem = "is not a sound list";
            if (s.list.count > 1) {
                kept = "The " + std::to_string(s.list.count - 1) + " other storage file" +
                       (s.list.count > 2 ? "s" : "") + " it names readably " + (s.list.count > 2 ? "are" : "is") +
                       " kept";
                if (s.dropped_lines > 0)
                    kept += ", " + std::to_string(s.dropped_lines) + " unreadable line" +
                            (s.dropped_lines > 1 ? "s are" : " is") + " dropped";
                kept += s.selection_lost ? ", and the default storage file is the current one." : ".";
            }
            list = std::move(s.list);
        }
    } else if (outcome == read_outcome::failed) {
        problem = error;
    }
    if (!list)
        list = store_list_contents{{std::string(), std::string()}, 1, 1};
    if (kept.empty())
        kept = "Only the default storage file is used.";
    list->entries[1] = default_store_path();
    finish_interrupted_removal(list_file_path, *list);
    take_list(std::move(list->entries), list->count, list->selected);
    if (outcome == read_outcome::read && problem.empty()) {
        lock.reset();
        fill_store_file_list();
        return;
    }
    // A missing or mended list is written afresh, and only then said to be.
    std::string write_error;
    const bool written = write_list(storage_state.store_list, storage_state.store_count, storage_state.store_selected,
                                    write_error);
    lock.reset();
    if (write_error.empty())
        write_error = folder_error;
    if (!problem.empty())
        report_file_fault(
            list_words, list_file_path, problem,
            kept + (written ? " The list is written afresh."
                            : " It " + write_error + ": storage files chosen in this session will not be remembered."));
    else if (!written)
        report_file_fault(list_words, list_file_path, write_error,
                          "Storage files chosen in this session will not be remembered.");
    fill_store_file_list();
}

Integer find_storage_file(const std::string& path)
{
    // The counter is wider than the count: at a count of 32767 a 16-bit one would wrap.
    for (int i = 1; i <= storage_state.store_count; ++i)
        if (storage_state.store_list[static_cast<std::size_t>(i)] == path)
            return static_cast<Integer>(i);
    return 0;
}

bool write_store_list(Integer count, Integer selected)
{
    std::string error;
    if (write_list(storage_state.store_list, count, selected, error))
        return true;
    report_file_fault(list_words, storage_state.list_file_path, error, "The list was not changed.");
    return false;
}

void fill_store_file_list()
{
    forms::Form* selection = registries.forms_registry[form_slot::PX_StrSel];
    auto* list = selection ? dynamic_cast<forms::ListBox*>(selection->control("lstMSS")) : nullptr;
    if (!list)
        return;
    list->clear();
    for (int i = 1; i <= storage_state.store_count; ++i)
        list->add_item(storage_state.store_list[static_cast<std::size_t>(i)]);
}

bool use_storage_file(const std::string& path)
{
    if (!path_fits_store_list(path)) {
        store_message("The path\n" + path +
                          "\ncannot be kept in the list of storage files: a path there may hold no double quote "
                          "and no line break.",
                      mbx::icon_information, file_fault_title);
        return false;
    }
    store_list_contents list;
    Integer n = 0;
    storage_contents records;
    if (const std::function<void()> refusal = select_in_list(path, list, n, records)) {
        refusal();
        return false;
    }
    const bool switched = path != storage_state.current_storage_file;
    const bool changed = !same_entries(list);
    take_list(std::move(list.entries), list.count, n);
    take_slot_table(records, path);
    if (switched)
        store_view::forget_record_labels(0);
    if (changed)
        fill_store_file_list();
    build_catalogue();
    enable_store_menus(storage_state.store_has_records);
    return true;
}

bool remove_storage_file(const std::string& path)
{
    status_flags.cancelled = False;
    const Integer n = find_storage_file(path);
    if (n == 1) {
        store_message("This is the DEFAULT file and it has to remain.", mbx::icon_information, removing_title);
        status_flags.cancelled = True;
        return false;
    }
    if (n == 0) {
        store_message(path + " isn't a storage file.", mbx::icon_information, removing_title);
        status_flags.cancelled = True;
        return false;
    }
    const bool current = n == storage_state.store_selected;
    if (current &&
        store_question(
            "You are about to delete the CURRENT storage file!\nThe DEFAULT will be selected if you continue.",
            mbx::vb_ok_cancel, mbx::icon_information, removing_title) != mbx::OK) {
        status_flags.cancelled = True;
        return false;
    }
    if (store_question("Are you sure you wish to delete the file \n" + path + "?", mbx::vb_yes_no, mbx::icon_question,
                       removing_title) != mbx::YES)
        return true;

    // A folder or device that an edited list names is no storage file to delete.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        report_file_fault("The storage file", path, "is not a file", "Nothing was deleted.");
        return false;
    }
    const std::string current_before = storage_state.current_storage_file;
    removal_failure failure;
    const bool removed = remove_from_list(path, current_before, failure);
    if (!removed) {
        report_file_fault(failure.what, failure.path, failure.problem, failure.consequence);
        return false;
    }
    fill_store_file_list();
    if (storage_state.current_storage_file != current_before) {
        scan_records(storage_state.current_storage_file);
        build_catalogue();
        enable_store_menus(storage_state.store_has_records);
        function_settings.record_number = 0;
        function_settings.from_store = False;
        store_view::forget_record_labels(0);
    }
    return true;
}
