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
#include "platform/runtime/file_replacement.h"
#include "platform/system/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

} // namespace

void read_store_list(const std::string& list_file_path)
{
    if (storage_state.list_file_path.empty())
        storage_state.list_file_path = list_file_path;
    std::string folder_error;
    make_data_folder(store_folder(), folder_error);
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
        fill_store_file_list();
        return;
    }
    // A missing or mended list is written afresh, and only then said to be.
    std::string write_error;
    const bool written = write_list(storage_state.store_list, storage_state.store_count, storage_state.store_selected,
                                    write_error);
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
    Integer n = find_storage_file(path);
    std::vector<std::string> entries(storage_state.store_list.begin(),
                                     storage_state.store_list.begin() + storage_state.store_count + 1);
    Integer count = storage_state.store_count;
    const bool grew = n == 0;
    if (grew) {
        if (count >= most_entries) {
            store_message("The list of storage files is full; remove a storage file first.", mbx::icon_information,
                          file_fault_title);
            return false;
        }
        entries.push_back(path);
        count = static_cast<Integer>(count + 1);
        n = count;
    }
    // Everything is read and written before anything is taken, so a file or
    // list that fails leaves the current storage file as it was.
    storage_contents records;
    std::string error;
    if (!read_storage_file(path, true, records, error)) {
        report_file_fault("The storage file", path, error, "It was not made the current storage file.");
        return false;
    }
    if (!write_list(entries, count, n, error)) {
        if (records.created)
            ::unlink(path.c_str());
        report_file_fault(list_words, storage_state.list_file_path, error, "The storage file was not made current.");
        return false;
    }
    const bool switched = path != storage_state.current_storage_file;
    take_list(std::move(entries), count, n);
    take_slot_table(records, path);
    if (switched)
        store_view::forget_record_labels(0);
    if (grew)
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
    store_list_contents after;
    removal_failure failure;
    if (!remove_listed_file(n, after, failure)) {
        report_file_fault(failure.what, failure.path, failure.problem, failure.consequence);
        return false;
    }
    take_list(std::move(after.entries), after.count, after.selected);
    fill_store_file_list();
    if (current) {
        scan_records(storage_state.current_storage_file);
        build_catalogue();
        enable_store_menus(storage_state.store_has_records);
        function_settings.record_number = 0;
        function_settings.from_store = False;
        store_view::forget_record_labels(0);
    }
    return true;
}
