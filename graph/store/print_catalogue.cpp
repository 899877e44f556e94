// The catalogue printout: the stored functions of one storage file or of all
// of them, on portrait pages with headings, continuation headings and footers.
#include "graph/store/PX_print.h"

#include "graph/store/PX_StrSel.h"
#include "graph/store/PX_print_pv.h"
#include "graph/store/PX_store.h"
#include "graph/store/record_mapping.h"
#include "graph/store/storage_file.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_text.h"

#include "platform/forms/print_target.h"
#include "platform/runtime/number_text.h"

#include <array>

using PX_main::Integer;

namespace {

constexpr std::string_view arial = "Arial";

// The variables of each kind's first and second range.
constexpr std::array<std::array<const char*, 2>, 9> range_names = {{
    {"x", "y"},
    {"u", "v"},
    {"t", nullptr},
    {"a", "b"},
    {"t", nullptr},
    {"r", "a"},
    {"x", nullptr},
    {"a", nullptr},
    {"t", nullptr},
}};

// Callers pass exponents of 4 or more, built as index plus an offset, so for an index of 0 to 4
// the result stays between 16 and 4096.
std::string power_of_two(int e) { return std::to_string(1L << e); }

// Each box contributes its prefix and its blank-trimmed text, joined by commas. With the usual
// prefixes a kind 8 record holding "cos(t)" and "sin(t)" gives "x = cos(t), y = sin(t)". The kind
// must lie in 0 to 8, which print_store_file checks through record_fault first.
std::string entry_function_text(const store_record& r)
{
    std::string text;
    for (int box = 0; box < function_box_count(r.kind); ++box) {
        if (box > 0)
            text += ", ";
        text += function_prefix(function_prefix_index(r.kind, box)) +
                trim_blanks(r.texts[static_cast<std::size_t>(box)]);
    }
    return text;
}

// The values are start and end pairs: elements 0 and 1 are the first range, 2 and 3 the second. A
// kind 0 record with values 0, 1, 2, 3 gives "x = 0 to 1, y = 2 to 3". The kind indexes
// range_names directly, so an unchecked one would read outside the table.
std::string entry_variables_text(const store_record& r)
{
    const auto& names = range_names[static_cast<std::size_t>(r.kind)];
    auto range = [&](const char* name, int first) {
        return std::string(name) + " = " + runtime::single_text(r.values[static_cast<std::size_t>(first)]) + " to " +
               runtime::single_text(r.values[static_cast<std::size_t>(first + 1)]);
    };
    std::string text = range(names[0], 0);
    if (names[1])
        text += ", " + range(names[1], 2);
    return text;
}

void print_catalogue_title(print_run& run)
{
    print_line(run, "PLOTWISE: STORED DATA", arial, 14, true);
    print_settings.print_y += 200;
}

void print_store_file(print_run& run, Integer n)
{
    auto& s = print_settings;
    const auto& g = s.page_geometry;
    // Room is checked before the heading, not after it, so a file that follows a full page starts
    // on the next one. Ending a page can also stop the run, hence the test straight after.
    if (s.print_y > g.usable_height) {
        run.end_page(true);
        if (run.stopped())
            return;
    }
    // Files are numbered from 1 and the number indexes store_list as it is, so element 0 is not
    // printed from here.
    const std::string& path = storage_state.store_list[static_cast<std::size_t>(n)];
    const std::string heading = "Storage file: " + path;
    print_line(run, heading, arial, 14, true);
    s.print_y += 200;

    storage_contents contents;
    std::string error;
    // The whole file is read before the first entry is printed. A missing file is created empty by
    // this call and so shows as a heading without entries. On a failure the heading already
    // stands, and the gap below it keeps the next file's heading apart.
    if (!read_storage_file(path, true, contents, error)) {
        report_file_fault("The storage file", path, error, "Its functions are not in the printout.");
        s.print_y += 400;
        return;
    }
    for (std::size_t i = 0; i < contents.records.size(); ++i) {
        const store_record& r = contents.records[i];
        // The number comes from the position in the file, not from a count of printed entries, so
        // with record 2 deleted the page shows 1 and then 3.
        const Integer number = static_cast<Integer>(i + 1);
        // Deleted records are left out, and so are damaged ones. The second test also keeps the
        // kind within 0 to 8, which the table lookups below depend on.
        if (r.state != record_in_use_state || !record_fault(r).empty())
            continue;
        // This is checked between entries and not between their lines, so the three or four lines
        // of one entry stay together and may run a little past usable_height.
        if (s.print_y > g.usable_height) {
            run.end_page(true, heading + " (cont.)");
            if (run.stopped())
                return;
        }
        print_at(run, std::to_string(number), g.left_margin, arial, 10, false);
        print_at(run, "Function/s: ", g.tab_1, arial, 10, false);
        print_at(run, entry_function_text(r), g.tab_2, arial, 10, false);
        new_line(run);
        print_at(run, "Variables:", g.tab_1, arial, 10, false);
        print_at(run, entry_variables_text(r), g.tab_2, arial, 10, false);
        new_line(run);
        print_at(run,
                 "Scale factor: " + runtime::single_text(r.factor) +
                     "\tResolution: " + resolution_text(r.kind, r.resolution_index),
                 g.tab_2, arial, 10, false);
        new_line(run);
        // A blank name takes no line, which makes such an entry three lines long instead of four.
        if (const std::string name = trim_blanks(r.name); !name.empty()) {
            print_at(run, name, g.tab_2, arial, 10, false);
            new_line(run);
        }
        s.print_y += 200;
    }
    s.print_y += 400;
}

// Produces one pass of the printout and returns whether another is wanted. It takes everything
// from print_settings and storage_state, so a repeated pass needs no arguments.
bool catalogue_run()
{
    print_run run(1, false);
    if (!run.usable())
        return false;
    print_catalogue_title(run);
    const Integer choice = print_settings.catalogue_choice;
    // Choice 0 stands for all files, any other number for that one file. A number above
    // store_count leaves just the title on the page.
    if (choice == 0) {
        for (int n = 1; n <= storage_state.store_count && !run.stopped(); ++n)
            print_store_file(run, static_cast<Integer>(n));
    } else if (choice <= storage_state.store_count) {
        print_store_file(run, choice);
    }
    // The last page is closed here, because print_store_file ends a page only when it needs
    // another. A page still at its top margin has nothing on it and is not closed.
    if (!run.stopped() && print_settings.print_y > print_settings.page_geometry.top_margin)
        run.end_page(false);
    return run.wants_restart();
}

} // namespace

// The index is added to an exponent that depends on the kind. For index 2, kind 0 gives 2^8 and
// 2^10, "256 x 1024", and kind 3 gives 2^6 and 2^8, "64 x 256".
std::string resolution_text(Integer kind, Integer index)
{
    if (kind <= 2)
        return power_of_two(index + 6) + " x " + power_of_two(index + 8);
    if (kind == 3)
        return power_of_two(index + 4) + " x " + power_of_two(index + 6);
    return power_of_two(index + 7);
}

void choose_catalogue_files()
{
    fill_store_file_list();
    PX_StrSel& f = selection_form();
    if (preview_form().showing_modal()) {
        // PRINT in a waiting catalogue preview: the form comes up over it, and
        // what is chosen there goes to the printer. The preview keeps its own
        // choice for PREV.
        const Integer shown = print_settings.catalogue_choice;
        // An empty result means nothing was chosen, and then nothing is printed.
        if (const std::optional<Integer> choice = f.choose_over_preview(shown))
            print_catalogues(*choice);
        // print_catalogues overwrites the shared catalogue_choice, so the value saved before the
        // form came up is put back whether or not anything was printed.
        print_settings.catalogue_choice = shown;
        return;
    }
    // A second request finds the form open, perhaps behind other windows.
    f.bring_to_front();
    // store_selected counts from 1 and the list's rows from 0, so file 1 is row 0.
    f.lstMSS.set_value(storage_state.store_selected - 1);
}

void print_catalogues(Integer choice)
{
    // catalogue_run takes no parameter, so the choice has to be in print_settings before
    // repeat_report starts it.
    print_settings.catalogue_choice = choice;
    repeat_report(catalogue_run);
}
