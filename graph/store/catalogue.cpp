// The catalogue of the current storage file and the two store dialogs.
#include "graph/store/PX_store.h"

#include "graph/state/mbx.h"
#include "graph/store/PX_Conf_Del.h"
#include "graph/store/PX_Str_Nme.h"
#include "graph/store/PX_cat.h"
#include "graph/store/record_mapping.h"
#include "graph/store/storage_file.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_text.h"
#include "platform/forms/screen.h"

#include <QFontMetrics>

#include <charconv>

using PX_main::Integer;

namespace {

// The kind indexes both tables unchecked; catalogue_line lets only 0 to 8 through. A name left
// empty in tables falls back to the fixed text.
std::string kind_name(Integer kind)
{
    const std::string& name = tables.graph_type_names[static_cast<std::size_t>(kind)];
    return name.empty() ? PX_main::graph_type_name_texts[static_cast<std::size_t>(kind)] : name;
}

// Kinds with one text give a single prefixed part; the others give two or three, joined by commas
// after three blanks. Of the kinds catalogue_line lets through, only 8 reaches the default.
std::string function_part(const store_record& r)
{
    const auto text = [&](int i) { return trim_blanks(r.texts[static_cast<std::size_t>(i)]); };
    switch (r.kind) {
    case 0:
    case 5: return function_prefix(0) + text(0);
    case 6: return function_prefix(2) + text(0);
    case 3:
    case 7: return function_prefix(4) + text(0);
    case 1:
    case 2:
        return "   " + function_prefix(1) + text(0) + ", " + function_prefix(2) + text(1) + ", " + function_prefix(3) +
               text(2);
    case 4:
        return "   " + function_prefix(4) + text(0) + ", " + function_prefix(5) + text(1) + ", " + function_prefix(3) +
               text(2);
    default: return "   " + function_prefix(1) + text(0) + ", " + function_prefix(2) + text(1);
    }
}

} // namespace

// Takes the record from record_buffer, not by its number, so the caller puts it there first.
// Record 7 at width 3 starts with 007, then come three blanks, the kind, a TAB, the function part
// and the name. picked_record reads the number back up to the first blank, so nothing may stand
// before it. A kind outside 0 to 8 gives the number alone.
std::string catalogue_line(Integer record_number, int number_width)
{
    std::string number = std::to_string(record_number);
    if (static_cast<int>(number.size()) < number_width)
        number.insert(0, static_cast<std::size_t>(number_width) - number.size(), '0');
    const store_record& r = record_buffer;
    if (r.kind < 0 || r.kind > 8)
        return number;
    std::string name = r.name;
    return number + "   " + kind_name(r.kind) + "\t" + function_part(r) + "    " + name;
}

bool build_catalogue()
{
    PX_cat& cat = catalogue_form();
    cat.set_width(11000);
    cat.set_height(3000);
    cat.set_top(400);
    cat.set_left(400);
    cat.hide_form();
    storage_contents c;
    std::string error;
    // Read whole before the list changes, so a file that fails leaves no half list.
    if (!read_storage_file(storage_state.current_storage_file, false, c, error)) {
        cat.List1.clear();
        report_file_fault("The storage file", storage_state.current_storage_file, error,
                          "Its catalogue cannot be shown.");
        return false;
    }
    // Counts all records, listed or not: with 120 records, record 7 is written 007.
    const int width = static_cast<int>(std::to_string(c.records.size()).size());
    // The loop lends record_buffer to catalogue_line; the record held before goes back afterwards,
    // so rebuilding the list does not change it.
    const store_record kept = record_buffer;
    cat.List1.clear();
    const QFontMetrics metrics(cat.List1.list()->font());
    int column = 0;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        // Damaged records were named when the file was read; they stay out.
        if (c.records[i].state != record_in_use_state || !record_fault(c.records[i]).empty())
            continue;
        record_buffer = c.records[i];
        // Numbers start at 1 and follow the place in the file: if the second record is left out,
        // the list shows 1 and then 3. A line's index is therefore no record number.
        const std::string line = catalogue_line(static_cast<Integer>(i + 1), width);
        cat.List1.add_item(line);
        const std::string head = line.substr(0, line.find('\t'));
        column = std::max(column, metrics.horizontalAdvance(QString::fromStdString(head)));
    }
    record_buffer = kept;
    cat.set_tab_column(column + metrics.horizontalAdvance(QStringLiteral("    ")));
    return true;
}

// Mode 1 announces deleting, another value loading. If the file cannot be read, the window stays
// hidden and catalogue_mode keeps its old value.
void open_catalogue(Integer mode)
{
    PX_cat& cat = catalogue_form();
    if (!build_catalogue())
        return;
    cat.Label2.set_text("Storage file: " + storage_state.current_storage_file);
    cat.Label1.set_text(std::string("Double click an item to ") + (mode == 1 ? "DELETE" : "LOAD") + " the function.");
    storage_state.catalogue_mode = mode;
    cat.show_form();
    cat.bring_to_front();
    // The keys start on the list: arrows pick a line, Enter loads or deletes it.
    cat.List1.set_focus();
}

// Gives the record number written on the selected line, 007 being read as 7, or 0 when there is no
// usable one. The range is checked before the number is cast to Integer.
Integer picked_record()
{
    PX_cat& cat = catalogue_form();
    const int line = cat.List1.value();
    // The current line counts only while it is selected: a click below the
    // lines leaves it current but takes the selection away.
    const QListWidgetItem* item = cat.List1.list()->item(line);
    if (line < 0 || line >= cat.List1.list_count() || !item || !item->isSelected()) {
        store_message("You must SELECT an item first.", mbx::icon_critical, "LIST RECORD");
        return 0;
    }
    const std::string text = cat.List1.list_item(line);
    const std::string head = text.substr(0, text.find(' '));
    int n = 0;
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), n);
    if (ec != std::errc() || n < 1 || n > max_store_records)
        return 0;
    return static_cast<Integer>(n);
}

void ask_function_name()
{
    PX_Str_Nme& prompt = name_prompt_form();
    prompt.Label1.set_text("Please enter a name or description for the function.\n\n[A maximum of 40 characters.]");
    forms::Screen::set_mouse_pointer(forms::MousePointer::ArrowHourglass);
    // A prompt that ends any way but by STORE has cancelled.
    status_flags.cancelled = PX_main::True;
    prompt.show_modal();
}

// The name comes from record_buffer, so record n must have been read into it before. As with the
// name prompt, cancelled starts out true and holds the outcome once the modal window ends.
void confirm_delete_record(Integer n)
{
    PX_Conf_Del& confirm = delete_confirmation_form();
    confirm.Label1.set_text("Record number " + std::to_string(n) + ", " + trim_blanks(record_buffer.name) +
                            ", is selected for deletion.");
    forms::Screen::set_mouse_pointer(forms::MousePointer::ArrowHourglass);
    status_flags.cancelled = PX_main::True;
    confirm.show_modal();
}
