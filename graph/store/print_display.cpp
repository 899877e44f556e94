// The graph display on one landscape page: heading, function with its ranges,
// factor and resolution, the drawing picture, and the stored record's footer.
#include "graph/store/PX_print.h"

#include "graph/store/record_mapping.h"
#include "graph/store/store_text.h"

#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/print_target.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/number_text.h"

#include <array>

using PX_main::Integer;

namespace {

constexpr std::string_view arial = "Arial";

struct kind_texts {
    const char* range_1;
    const char* range_2; // nullptr: the kind has one range
    const char* factor;
};

// Indexed by graph kind, 0 to 8. A kind may have a range_2 label here only if kind_ranges returns
// a second range for it, because display_run dereferences that pointer on the strength of the
// label. Today these are kinds 0, 1, 3 and 5.
constexpr std::array<kind_texts, 9> kinds = {{
    {"X = ", "Y = ", "Z factor = "},
    {"U = ", "V = ", "Z factor = "},
    {"T = ", nullptr, "Z factor = "},
    {"A = ", "B = ", "Scale factor = "},
    {"T = ", nullptr, "Z factor = "},
    {"R = ", "A = ", "Vertical factor = "},
    {"X = ", nullptr, "Vertical factor = "},
    {"A = ", nullptr, "Scale factor = "},
    {"T = ", nullptr, "Vertical factor = "},
}};

std::string two_decimals(PX_main::Single v) { return runtime::fixed_text(v, 2); }

// With plain set, the numbers are printed as single_text writes them; otherwise they get two fixed
// decimals. display_run asks for the plain form just for the second range of kind 1.
std::string range_text(const char* label, const PX_main::range_triple& r, bool plain)
{
    if (plain)
        return label + runtime::single_text(r.start) + " to " + runtime::single_text(r.end);
    return label + two_decimals(r.start) + " to " + two_decimals(r.end);
}

// The selected line of the kind's own resolution list.
std::string display_resolution_text(Integer kind)
{
    const std::size_t index = static_cast<std::size_t>(function_settings.resolution_index);
    // The cast yields null when the registry slot is empty or holds another sort of control, and
    // the text then comes from the tables below.
    auto* list = dynamic_cast<forms::ListBox*>(
        registries.control_registry[control_slot::resolution_lists + static_cast<std::size_t>(kind)]);
    if (list && static_cast<int>(index) < list->list_count())
        return "Resolution = " + list->list_item(static_cast<int>(index));
    // An index past the end of the table leaves the label with nothing after it instead of reading
    // outside the table.
    return "Resolution = " + (index < tables.resolution_texts.size() ? tables.resolution_texts[index] : std::string());
}

// Kinds with a single box keep their text in function_text, the others in function_texts by box.
// The box must be below function_box_count(kind), since it indexes both the texts and the prefix
// choice.
std::string function_line(Integer kind, int box)
{
    const std::string& text = function_box_count(kind) == 1
                                  ? function_settings.function_text
                                  : function_settings.function_texts[static_cast<std::size_t>(box)];
    return function_prefix(function_prefix_index(kind, box)) + trim_blanks(text);
}

bool display_run()
{
    print_run run(2, true);
    if (!run.usable())
        return false;
    if (!run.open_page())
        return false;
    const auto& g = print_settings.page_geometry;
    auto& y = print_settings.print_y;
    // The kind indexes several tables from here on, so a value outside 0 to 8 is treated as kind 0
    // before the first lookup.
    Integer kind = function_settings.graph_type;
    if (kind < 0 || kind > 8)
        kind = 0;
    const kind_texts& k = kinds[static_cast<std::size_t>(kind)];

    print_heading(run, "PLOTWISE, " + tables.graph_type_names[static_cast<std::size_t>(kind)]);

    // The second pointer is null for kinds with one range. It is dereferenced below only where the
    // kind has a range_2 label.
    const auto [first, second] = kind_ranges(function_settings, kind);
    const std::string range_1 = range_text(k.range_1, *first, false);
    const std::string range_2 = k.range_2 ? range_text(k.range_2, *second, kind == 1) : std::string();
    const std::string factor = k.factor + two_decimals(function_settings.plot_factor);
    const std::string resolution = display_resolution_text(kind);
    const int boxes = function_box_count(kind);
    double x0 = g.left_margin;
    // The prefix ends in a blank and one more follows it: two blanks after the "=".
    std::string line_1 = "Function: " + function_prefix(function_prefix_index(kind, 0)) + " " +
                         trim_blanks(function_settings.function_text);
    if (boxes > 1) {
        // The function lines stand right of the label, as wide as the heading's font makes it.
        print_settings.page_geometry.tab_1 = runtime::to_long(text_width(run, "Function: "));
        print_at(run, "Function: ", g.left_margin, arial, 12, true);
        // g refers to the same page_geometry that was just changed, so this reads the freshly
        // measured width. With a left margin of 1000 and a label 1100 wide, the function lines
        // start at 2100.
        x0 = g.left_margin + g.tab_1;
        line_1 = function_line(kind, 0);
    }
    print_at(run, line_1, x0, arial, 12, true);
    // Both rows take their columns from the widths of the first row, which keeps the second range
    // under the first and the resolution under the factor. With x0 = 1000, w1 = 3000 and w2 =
    // 1500, the ranges stand at 4800 and the right column at 6700, 400 past the end of the first
    // range.
    const double w1 = text_width(run, line_1);
    const double w2 = text_width(run, range_1);
    print_at(run, range_1, x0 + w1 + 800, arial, 12, false);
    print_at(run, factor, x0 + w1 + w2 + 1200, arial, 12, false);
    new_line(run);
    // For a kind with one box the second row has no function text, but it is still needed for the
    // second range and the resolution.
    if (boxes > 1)
        print_at(run, function_line(kind, 1), x0, arial, 12, true);
    if (!range_2.empty())
        print_at(run, range_2, x0 + w1 + 800, arial, 12, false);
    print_at(run, resolution, x0 + w1 + w2 + 1200, arial, 12, false);
    // Only three-box kinds take a third row; the line feed sits inside the test so that the others
    // leave no gap above the picture.
    if (boxes == 3) {
        new_line(run);
        print_at(run, function_line(kind, 2), x0, arial, 12, true);
    }
    new_line(run);

    // Without a registered picture the page still goes out with its texts. The picture starts at
    // the current print_y, which y refers to, 8 percent of the page width from the left, and is
    // given 90 percent of the width and 80 percent of the height.
    if (forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1]) {
        pic->flush();
        print_picture(run, pic->image(), 0.08 * g.page_width, y, 0.9 * g.page_width, 0.8 * g.page_height, {});
    }

    return finish_with_record_footer(run);
}

} // namespace

void print_display() { repeat_report(display_run); }
