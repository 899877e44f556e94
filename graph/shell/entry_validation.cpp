#include "graph/shell/entry_validation.h"

#include "graph/plot/evaluator.h"
#include "graph/shell/PX_graph.h"
#include "graph/state/mbx.h"
#include "graph/state/program_state.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace {

using PX_main::Integer;
using PX_main::range_triple;
using PX_main::Single;

enum class range_box { text4, Text5, Text6, Text7 };

struct range_read {
    range_box start_box;
    range_box end_box;
    range_triple PX_main::function_settings_t::*member;
    // The variable the messages name, and the point count of its steps.
    const char* name;
    Integer PX_main::function_settings_t::*count;
};

// What a kind reads: its function boxes with the prefix each is tested
// against, its range pairs in the order they are evaluated, the exponents of
// its point counts (0: the count is not set by this kind) and the icon of its
// messages.
struct kind_reading {
    int function_count;
    std::array<int, 3> prefixes; // indexes into function_prefixes
    int range_count;
    std::array<range_read, 2> ranges;
    int count_1_exponent, count_2_exponent, count_2d_exponent;
    int icon;
};

using fs = PX_main::function_settings_t;
constexpr int information = mbx::icon_information;
constexpr int critical = mbx::icon_critical;

const std::array<kind_reading, PX_graph::frame_count> kind_readings = {{
    {1,
     {0, 0, 0},
     2,
     {{{range_box::text4, range_box::Text5, &fs::range_x, "x", &fs::count_1},
       {range_box::Text6, range_box::Text7, &fs::range_y, "y", &fs::count_2}}},
     7,
     5,
     0,
     information},
    {3,
     {1, 2, 3},
     2,
     {{{range_box::text4, range_box::Text5, &fs::range_u, "u", &fs::count_2},
       {range_box::Text6, range_box::Text7, &fs::range_v, "v", &fs::count_1}}},
     8,
     6,
     0,
     critical},
    {3, {1, 2, 3}, 1, {{{range_box::text4, range_box::Text5, &fs::range_t, "t", &fs::count_1}, {}}}, 8, 0, 0, critical},
    {1,
     {4, 0, 0},
     2,
     {{{range_box::text4, range_box::Text5, &fs::range_a, "a", &fs::count_1},
       {range_box::Text6, range_box::Text7, &fs::range_b, "b", &fs::count_2}}},
     4,
     6,
     0,
     critical},
    {3, {4, 5, 3}, 1, {{{range_box::text4, range_box::Text5, &fs::range_t, "t", &fs::count_1}, {}}}, 8, 0, 0, critical},
    {1,
     {0, 0, 0},
     2,
     {{{range_box::Text6, range_box::Text7, &fs::range_a, "a", &fs::count_2},
       {range_box::text4, range_box::Text5, &fs::range_r, "r", &fs::count_1}}},
     4,
     6,
     0,
     critical},
    {1,
     {2, 0, 0},
     1,
     {{{range_box::text4, range_box::Text5, &fs::range_x, "x", &fs::count_2d}, {}}},
     0,
     0,
     8,
     critical},
    {1,
     {4, 0, 0},
     1,
     {{{range_box::text4, range_box::Text5, &fs::range_a, "a", &fs::count_2d}, {}}},
     0,
     0,
     8,
     critical},
    {2,
     {1, 2, 0},
     1,
     {{{range_box::text4, range_box::Text5, &fs::range_t, "t", &fs::count_2d}, {}}},
     0,
     0,
     8,
     critical},
}};

std::string box_text(const forms::TextBox* box) { return box ? box->text() : std::string(); }

std::string range_text(const PX_graph& g, std::size_t kind, range_box which)
{
    switch (which) {
    case range_box::text4: return box_text(g.text4[kind]);
    case range_box::Text5: return box_text(g.Text5[kind]);
    case range_box::Text6: return box_text(g.Text6[kind]);
    case range_box::Text7: return box_text(g.Text7[kind]);
    }
    return {};
}

std::string trim_blanks(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The part right of the first "=" (the whole text without one), lower case.
std::string function_part(const std::string& text)
{
    const auto eq = text.find('=');
    std::string f = eq == std::string::npos ? text : text.substr(eq + 1);
    for (char& c : f)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return f;
}

std::string& function_member(int kind_function_count, int n)
{
    return kind_function_count == 1 ? function_settings.function_text
                                    : function_settings.function_texts[static_cast<std::size_t>(n)];
}

void data_error(std::string_view text, int icon)
{
    service_objects.message_box_service->message_box(text, mbx::vb_ok, icon, service_objects.message_title);
    status_flags.cancelled = PX_main::True;
}

// A value no Single can hold would be stored as infinity; it counts as a
// text that does not evaluate.
bool fits_single(double v)
{
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<Single>::max());
}

// The number the factor box starts with, 0 when it starts with none.
Single factor_value(const std::string& text)
{
    double v = 0;
    try {
        v = runtime::leading_number(text);
    } catch (const runtime::RuntimeError&) {
        return 0;
    }
    return fits_single(v) ? static_cast<Single>(v) : 0.0f;
}

Integer power_of_two(int exponent) { return static_cast<Integer>(1 << exponent); }

// "The x range from 1 to 1.0000001", as the person typed its ends.
std::string range_named(const range_read& rr, const PX_graph& g, std::size_t kind)
{
    return std::string("The ") + rr.name + " range from " + trim_blanks(range_text(g, kind, rr.start_box)) + " to " +
           trim_blanks(range_text(g, kind, rr.end_box));
}

void too_narrow(const range_read& rr, const PX_graph& g, std::size_t kind, int icon)
{
    data_error(range_named(rr, g, kind) + " is too narrow to plot: single precision cannot tell its points apart.",
               icon);
}

// The plotters step through a range in single precision and map each point
// by its distance from the start: a step that is lost beside either end (a
// range narrow for its distance from 0) gives no points to tell apart.
bool range_steps(const range_triple& range, Integer count)
{
    const auto step = static_cast<Single>((static_cast<double>(range.end) - range.start) / (count > 0 ? count : 1));
    return step > 0 && range.start + step != range.start && range.end - step != range.end;
}

enum class range_reading { number, not_a_number, beyond_single };

// What a range text gives: its value, or why it gives none. An overflow on
// the way counts as a value too large, like one no Single can hold.
range_reading read_range_text(std::string_view text, double& value)
{
    double result = 0;
    try {
        if (!evaluate_expression(text, result))
            return range_reading::not_a_number;
    } catch (const runtime::RuntimeError& e) {
        return e.number() == runtime::err_overflow ? range_reading::beyond_single : range_reading::not_a_number;
    }
    if (!fits_single(result))
        return std::isfinite(result) ? range_reading::beyond_single : range_reading::not_a_number;
    value = result;
    return range_reading::number;
}

// A comma beside a digit, as a decimal comma is written (1,5).
bool has_decimal_comma(std::string_view text)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ',' && ((i > 0 && digit(text[i - 1])) || (i + 1 < text.size() && digit(text[i + 1]))))
            return true;
    return false;
}

// Reads one range box into value; a text that gives no number is refused by
// the box's name, quoting what was typed (counting it as 0 would plot from a
// value nobody typed, or blame the range's order). False when refused.
bool read_range_box(const PX_graph& g, std::size_t kind, const range_read& rr, bool start, int icon, double& value)
{
    const std::string text = range_text(g, kind, start ? rr.start_box : rr.end_box);
    const range_reading reading = read_range_text(text, value);
    if (reading == range_reading::number)
        return true;
    std::string message = std::string("The ") + (start ? "'Start'" : "'End'") + " value of the " + rr.name +
                          " range, \"" + trim_blanks(text) + "\", ";
    if (reading == range_reading::beyond_single)
        message += "is beyond what a range can hold.";
    else if (has_decimal_comma(text))
        message += "is not a number: a decimal point is written \".\".";
    else
        message += "is not a number.";
    data_error(message, icon);
    return false;
}

} // namespace

std::optional<double> eval_range(std::string_view text)
{
    double value = 0;
    if (read_range_text(text, value) != range_reading::number)
        return std::nullopt;
    return value;
}

void read_entry()
{
    service_objects.message_title = "DATA ERROR";
    auto* g = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    const int kind_number = function_settings.graph_type;
    if (!g || kind_number < 0 || kind_number >= PX_graph::frame_count) {
        status_flags.cancelled = PX_main::True;
        return;
    }
    const auto kind = static_cast<std::size_t>(kind_number);
    const kind_reading& r = kind_readings[kind];
    const std::array<forms::TextBox*, 3> function_boxes = {g->Text1[kind], g->Text2[kind], g->Text3[kind]};

    bool empty = false;
    for (int n = 0; n < r.function_count; ++n) {
        std::string& member = function_member(r.function_count, n);
        member = box_text(function_boxes[static_cast<std::size_t>(n)]);
        const std::string& prefix =
            tables.function_prefixes[static_cast<std::size_t>(r.prefixes[static_cast<std::size_t>(n)])];
        if (trim_blanks(member) == trim_blanks(prefix))
            empty = true;
    }
    if (empty) {
        data_error("You must enter an expression for the function.", r.icon);
        return;
    }
    for (int n = 0; n < r.function_count; ++n) {
        std::string& member = function_member(r.function_count, n);
        member = function_part(member);
    }

    // A graph added to a superimposed display takes only its new functions.
    if (drawing_options.superimpose_on == PX_main::False) {
        bool range_missing = false;
        for (int p = 0; p < r.range_count; ++p) {
            const range_read& rr = r.ranges[static_cast<std::size_t>(p)];
            // A box of blanks looks as empty as an empty one.
            if (trim_blanks(range_text(*g, kind, rr.start_box)).empty() ||
                trim_blanks(range_text(*g, kind, rr.end_box)).empty())
                range_missing = true;
        }
        if (range_missing) {
            data_error("You must have a value in each range box.", information);
        } else {
            // Every pair is tested, so a kind with two can report twice.
            for (int p = 0; p < r.range_count; ++p) {
                const range_read& rr = r.ranges[static_cast<std::size_t>(p)];
                range_triple& range = function_settings.*(rr.member);
                double start = 0, end = 0;
                if (!read_range_box(*g, kind, rr, true, r.icon, start) ||
                    !read_range_box(*g, kind, rr, false, r.icon, end))
                    return;
                range.start = static_cast<Single>(start);
                range.end = static_cast<Single>(end);
                // Ends typed in order that single precision holds as one
                // number are told as what they are, not as a wrong order.
                if (range.start >= range.end && start < end)
                    too_narrow(rr, *g, kind, r.icon);
                else if (range.start >= range.end)
                    data_error("The 'End' value must be greater than the 'Start'.", r.icon);
            }
            if (status_flags.cancelled)
                return;
            if (kind_number == PX_main::z_of_xy) {
                function_settings.range_mid_x = (function_settings.range_x.end + function_settings.range_x.start) / 2;
                function_settings.range_mid_y = (function_settings.range_y.end + function_settings.range_y.start) / 2;
            }
            const forms::ListBox* list = g->List1[kind];
            // With no line selected the first line counts, as the list shows
            // after every fill.
            const int line = list && list->value() > 0 ? list->value() : 0;
            function_settings.resolution_index = static_cast<Integer>(line);
            if (r.count_1_exponent)
                function_settings.count_1 = power_of_two(line + r.count_1_exponent);
            if (r.count_2_exponent)
                function_settings.count_2 = power_of_two(line + r.count_2_exponent);
            if (r.count_2d_exponent)
                function_settings.count_2d = power_of_two(line + r.count_2d_exponent);
            function_settings.plot_factor = factor_value(box_text(g->Text8[kind]));
            // A range whose points the plot could not step through or map is
            // refused here, before anything is drawn.
            for (int p = 0; p < r.range_count && !status_flags.cancelled; ++p) {
                const range_read& rr = r.ranges[static_cast<std::size_t>(p)];
                const range_triple& range = function_settings.*(rr.member);
                if (!range_steps(range, function_settings.*(rr.count)))
                    too_narrow(rr, *g, kind, r.icon);
            }
        }
    }
    if (status_flags.cancelled)
        return;
    if (function_settings.plot_factor == 0)
        function_settings.plot_factor = 1;
}
