// Moving functions between the current storage file and the function being
// plotted: the slot table, saving, loading and deleting.
#include "graph/store/PX_store.h"

#include "graph/state/mbx.h"
#include "graph/store/PX_cat.h"
#include "graph/store/record_mapping.h"
#include "graph/store/storage_file.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_paths.h"
#include "graph/store/store_slots.h"
#include "graph/store/store_text.h"
#include "graph/store/store_view.h"
#include "platform/forms/toolbar.h"

#include <algorithm>
#include <span>
#include <vector>


using PX_main::False;
using PX_main::Integer;
using PX_main::True;


namespace {

void take(void (*step)())
{
    if (step)
        step();
}

constexpr const char* storage_file_words = "The storage file";

// The slot table describes the current file: read it again when the last
// reading failed. False (after a message) when it still cannot be read.
bool slot_table_ready()
{
    if (storage_state.record_slots >= 1)
        return true;
    storage_contents c;
    std::string error;
    if (read_storage_file(storage_state.current_storage_file, true, c, error)) {
        take_slot_table(c, storage_state.current_storage_file);
        return true;
    }
    report_file_fault(storage_file_words, storage_state.current_storage_file, error,
                      "Its functions cannot be saved, loaded or deleted.");
    return false;
}

bool record_number_valid(Integer n) { return n >= 1 && n < storage_state.record_slots; }

std::size_t slot_offset(Integer n) { return static_cast<std::size_t>(n - 1) * store_record_size; }

// Slot n of the current file as this program last read or wrote it, as far
// as the file then went.
std::vector<std::uint8_t> slot_as_read(Integer n)
{
    const std::vector<std::uint8_t>& file = storage_state.file_as_read;
    const std::size_t from = std::min(slot_offset(n), file.size());
    const std::size_t to = std::min(from + store_record_size, file.size());
    return {file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Slot n holds bytes now, as this program read or wrote them.
void note_slot(Integer n, std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t>& file = storage_state.file_as_read;
    const std::size_t from = slot_offset(n);
    if (file.size() < from + bytes.size())
        file.resize(from + bytes.size(), 0); // a gap before an appended record reads as zeros
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(from));
}

// Says that another program changed the file since it was read here, and
// reads it again, so that the next try works on what the file holds.
void report_changed_file(std::string_view consequence)
{
    report_file_fault(storage_file_words, storage_state.current_storage_file, "was changed since it was read",
                      consequence);
    mark_unreadable();
    if (slot_table_ready())
        refresh_catalogue();
}

// Reads record n of the current file into the record buffer, checked; the
// buffer keeps what it held when that fails.
bool fetch_record(Integer n)
{
    if (!slot_table_ready())
        return false;
    const std::string& path = storage_state.current_storage_file;
    storage_file f;
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (!record_number_valid(n))
        error = "has no record " + std::to_string(n);
    else if (f.open(path, false, false, error) && f.read_slot(n, bytes, error)) {
        store_record r = decode_record(bytes);
        if (bytes.empty())
            error = "has no record " + std::to_string(n);
        else if (const std::string fault = record_fault(r); fault.empty()) {
            // A re-save of this record checks that the slot still holds what was loaded.
            storage_state.record_as_loaded = {path, n, bytes};
            record_buffer = std::move(r);
            return true;
        } else
            error = "holds a damaged record " + std::to_string(n);
    }
    report_file_fault(storage_file_words, path, error, "The function was not loaded.");
    return false;
}

std::string save_title()
{
    return service_objects.message_title.empty() ? std::string("DATA ERROR") : service_objects.message_title;
}

std::string resave_question()
{
    std::string text = "This function is already saved as record " + std::to_string(function_settings.record_number);
    const std::string name = trim_blanks(function_settings.function_name);
    if (!name.empty())
        text += ", [" + name + "]";
    text += "\n\nClick 'OK'  to re-save this record or";
    text += " CANCEL to make it a new record?";
    return text;
}

enum class write_outcome { written, failed, changed };

// What slot number must still hold for a save to write there: for a re-save,
// the record as it was loaded; for a new record, the free slot as it was read.
std::vector<std::uint8_t> expected_slot(Integer number, bool resave)
{
    const auto& loaded = storage_state.record_as_loaded;
    if (resave && loaded.number == number && loaded.file == storage_state.current_storage_file)
        return loaded.bytes;
    return slot_as_read(number);
}

// Writes the record buffer at number, when what the slot holds (and, for a
// new record, the file's length) did not change since this program read
// them: another running program may have saved there meanwhile. Anything
// but written has been said, and changed nothing.
write_outcome write_record_at(Integer number, bool resave)
{
    const std::string& path = storage_state.current_storage_file;
    if (number > max_store_records) {
        report_file_fault(storage_file_words, path,
                          "already holds the " + std::to_string(max_store_records) + " records a storage file can hold",
                          "The function was not saved. Delete a stored function or use another storage file.");
        return write_outcome::failed;
    }
    storage_file f;
    std::string error;
    std::vector<std::uint8_t> slot;
    if (f.open(path, true, false, error) && f.lock(error) && f.read_slot(number, slot, error)) {
        if (slot != expected_slot(number, resave) || (!resave && f.length() != storage_state.file_as_read.size())) {
            f.close();
            report_changed_file("The function was not saved. The file is read again; please save once more.");
            return write_outcome::changed;
        }
        if (f.write(number, record_buffer, error)) {
            const record_bytes written = encode_record(record_buffer);
            note_slot(number, written);
            storage_state.record_as_loaded = {path, number, {written.begin(), written.end()}};
            return write_outcome::written;
        }
    }
    f.close(); // no box while the file is locked
    report_file_fault(storage_file_words, path, error, "The function was not saved.");
    return write_outcome::failed;
}

// Every function text fits its field and the code page; otherwise says which
// box does not, and how long a stored function may be.
bool function_texts_fit(const store_record& r)
{
    for (int i = 0; i < function_box_count(r.kind); ++i) {
        // The padding a record adds is all blanks, so blanks at the end cost nothing.
        const std::string text = trim_trailing_blanks(r.texts[static_cast<std::size_t>(i)]);
        const std::string box = trim_blanks(function_prefix(function_prefix_index(r.kind, i)));
        std::string fault;
        if (!fits_code_page(text))
            fault = "The function in the box \"" + box +
                    "\" holds characters that a storage file cannot keep (it keeps the characters of the "
                    "Windows-1252 code page only).";
        else if (character_count(text) > function_text_width)
            fault = "The function in the box \"" + box + "\" is " + std::to_string(character_count(text)) +
                    " characters long; a stored function may have at most " + std::to_string(function_text_width) +
                    " characters.";
        if (!fault.empty()) {
            store_message(fault + "\n\nThe function was not saved.", mbx::icon_information, save_title());
            return false;
        }
    }
    return true;
}

} // namespace

void take_slot_table(const storage_contents& c, const std::string& path)
{
    storage_state.file_as_read = c.bytes;
    storage_state.record_slots = c.slot_count;
    storage_state.record_in_use.assign(static_cast<std::size_t>(c.slot_count) + 1, slot::free);
    storage_state.store_has_records = False;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        if (c.records[i].state == record_in_use_state) {
            storage_state.record_in_use[i + 1] = slot::in_use;
            storage_state.store_has_records = True;
        }
    }
    for (const damaged_record& d : c.damaged)
        storage_state.record_in_use[static_cast<std::size_t>(d.number)] = slot::damaged;
    if (!c.damaged.empty())
        report_damaged_records(path, c.damaged);
}

void mark_unreadable()
{
    storage_state.record_slots = 0;
    storage_state.record_in_use.assign(1, 0);
    storage_state.file_as_read.clear();
    storage_state.store_has_records = False;
}

bool scan_records(const std::string& storage_file_path)
{
    storage_contents c;
    std::string error;
    if (read_storage_file(storage_file_path, true, c, error)) {
        take_slot_table(c, storage_file_path);
        return true;
    }
    const bool fall_back = !status_flags.startup_done && storage_file_path != default_store_path() &&
                           storage_state.store_count >= 1;
    report_file_fault(storage_file_words, storage_file_path, error,
                      fall_back ? "The default storage file is used instead."
                                : "Its functions cannot be listed, saved, loaded or deleted.");
    if (fall_back) {
        // At start-up the program carries on with the default store, which
        // is always there to fall back on.
        storage_state.store_selected = 1;
        storage_state.current_storage_file = storage_state.store_list[1];
        if (read_storage_file(storage_state.current_storage_file, true, c, error)) {
            take_slot_table(c, storage_state.current_storage_file);
            return false;
        }
        report_file_fault(storage_file_words, storage_state.current_storage_file, error,
                          "Its functions cannot be listed, saved, loaded or deleted.");
    }
    if (storage_file_path == storage_state.current_storage_file || storage_state.record_slots < 1)
        mark_unreadable();
    return false;
}

Integer first_free_record()
{
    const Integer last = storage_state.record_slots;
    for (Integer n = 1; n < last; ++n)
        if (static_cast<std::size_t>(n) < storage_state.record_in_use.size() &&
            storage_state.record_in_use[static_cast<std::size_t>(n)] == slot::free)
            return n;
    return last;
}

void enable_store_menus(short enabled)
{
    // Load, delete and the catalogue: the menu's first three items.
    if (forms::ToolbarButton* store = registries.button_registry[button_slot::store])
        for (const char* item : {"1", "2", "3"})
            store->set_menu_item_enabled(item, enabled != 0);
}

void refresh_catalogue()
{
    build_catalogue();
    enable_store_menus(True);
}

void save_function()
{
    // A function the record cannot hold, and a file that cannot be read, are
    // said so before any question is asked.
    if (!function_texts_fit(record_from_settings(function_settings)) || !slot_table_ready())
        return;
    int answer = mbx::CANCEL;
    if (function_settings.record_number > 0)
        answer = store_question(resave_question(), mbx::vb_ok_cancel, mbx::icon_question,
                                service_objects.message_title) == mbx::OK
                     ? mbx::OK
                     : mbx::CANCEL;
    const std::string name_before = function_settings.function_name;
    if (answer == mbx::CANCEL) {
        ask_function_name();
        if (status_flags.cancelled)
            return;
    }
    const Integer number = answer == mbx::CANCEL ? first_free_record() : function_settings.record_number;
    const store_record before = record_buffer;
    record_buffer = record_from_settings(function_settings);
    if (const write_outcome written = write_record_at(number, answer == mbx::OK); written != write_outcome::written) {
        record_buffer = before;
        function_settings.function_name = name_before;
        // The record that was loaded is no longer there as it was: saving
        // once more makes a new record rather than overwrite what took its place.
        if (written == write_outcome::changed && answer == mbx::OK) {
            function_settings.record_number = 0;
            store_view::forget_record_labels(number);
        }
        return;
    }
    // A loaded function saved as a new record is that record from now on, so
    // a further save offers to re-save the record just written, under its name.
    if (answer == mbx::CANCEL && function_settings.record_number > 0) {
        function_settings.record_number = number;
        take(service_objects.store_view.show_saved_record);
    }
    if (number >= storage_state.record_slots) {
        storage_state.record_slots = static_cast<Integer>(storage_state.record_slots + 1);
        storage_state.record_in_use.resize(static_cast<std::size_t>(storage_state.record_slots) + 1, 0);
    }
    storage_state.record_in_use[static_cast<std::size_t>(number)] = slot::in_use;
    refresh_catalogue();
}

bool read_record(Integer n)
{
    if (!fetch_record(n))
        return false;
    apply_record();
    return true;
}

void store_view::hand_over(const steps& s) { service_objects.store_view = s; }

void store_view::forget_record_labels(Integer n)
{
    if (service_objects.store_view.clear_record_labels)
        service_objects.store_view.clear_record_labels(n);
}

bool store_view::capture_surface_image(std::string& why)
{
    if (service_objects.store_view.capture_surface_image)
        return service_objects.store_view.capture_surface_image(why);
    why = "surface plots are not available";
    return false;
}

void apply_record() { settings_from_record(record_buffer, function_settings); }

void load_record(Integer n)
{
    // The record is checked against the display before it replaces the
    // current function, so a refused load leaves that function and the entry
    // form as they were.
    if (!fetch_record(n))
        return;
    catalogue_form().hide_form();
    status_flags.cancelled = False;
    status_flags.eval_error = False;
    status_flags.pen_hidden = False;
    if (drawing_options.superimpose_on) {
        if (record_buffer.kind != function_settings.plotted_type) {
            store_message("You can't superimpose different TYPES of function.", mbx::icon_information,
                          "FUNCTION ERROR");
            status_flags.cancelled = True;
            return;
        }
        if (plot_state.graph_count >= drawing_options.max_graphs) {
            store_message("You can only superimpose " + std::to_string(drawing_options.max_graphs) + " functions.",
                          mbx::icon_information, "FUNCTION ERROR");
            status_flags.cancelled = True;
            return;
        }
    }
    apply_record();
    function_settings.record_number = n;
    if (drawing_options.superimpose_on) {
        take(service_objects.store_view.show_record_superimposed);
    } else {
        take(service_objects.store_view.clear_drawing);
        take(service_objects.store_view.show_record);
    }
    if (!status_flags.cancelled) {
        function_settings.from_store = True;
        take(service_objects.store_view.plot);
        function_settings.plotted_type = function_settings.graph_type;
    }
}

void delete_record(Integer n)
{
    if (!slot_table_ready())
        return;
    const std::string& path = storage_state.current_storage_file;
    storage_file f;
    std::string error;
    std::vector<std::uint8_t> shown;
    if (!record_number_valid(n)) {
        report_file_fault(storage_file_words, path, "has no record " + std::to_string(n), "Nothing was deleted.");
        return;
    }
    // The file stays open while the user decides.
    if (f.open(path, true, false, error) && f.read_slot(n, shown, error) && shown.empty())
        error = "has no record " + std::to_string(n);
    if (!error.empty()) {
        report_file_fault(storage_file_words, path, error, "Nothing was deleted.");
        return;
    }
    const store_record r = decode_record(shown);
    if (!record_fault(r).empty()) {
        report_file_fault(storage_file_words, path, "holds a damaged record " + std::to_string(n),
                          "Nothing was deleted.");
        return;
    }
    record_buffer = r;
    confirm_delete_record(n);
    if (status_flags.cancelled)
        return;
    // Only the record that was shown goes: another running program may have
    // saved over it while the user decided.
    std::vector<std::uint8_t> now;
    if (!f.lock(error) || !f.read_slot(n, now, error)) {
        f.close(); // no box while the file is locked
        report_file_fault(storage_file_words, path, error, "The function was not deleted.");
        return;
    }
    if (now != shown) {
        f.close();
        report_changed_file("The function was not deleted. The file is read again.");
        return;
    }
    if (!f.write_state(n, record_deleted_state, error)) {
        f.close();
        report_file_fault(storage_file_words, path, error, "The function was not deleted.");
        return;
    }
    record_buffer.state = record_deleted_state;
    // The state field, little-endian, is all the deletion wrote.
    std::vector<std::uint8_t> deleted = shown;
    deleted[0] = deleted[1] = 0xFF;
    note_slot(n, deleted);
    // A re-save of the function loaded from it puts it back, as before.
    if (storage_state.record_as_loaded.number == n && storage_state.record_as_loaded.file == path)
        storage_state.record_as_loaded.bytes = deleted;
    storage_state.record_in_use[static_cast<std::size_t>(n)] = slot::free;
    f.close();
    store_view::forget_record_labels(n);
    refresh_catalogue();
}
