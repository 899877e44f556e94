/*
 * Copies a plotted function's settings into a stored record and back, with the graph kind deciding
 * which texts and ranges take part. Both directions choose their fields through single_text_kind
 * and ranges_of, so a value written by one is found in the same place by the other. The printouts
 * use the same choices through kind_ranges, function_box_count and the prefix functions. The kind
 * and resolution are not checked here, so a record read from a file has to pass record_fault
 * before it is used.
 */
#include "graph/store/record_mapping.h"

#include <array>

namespace {

using PX_main::range_triple;
using PX_main::function_settings_t;

// The kinds with one function text; the others keep two or three.
bool single_text_kind(PX_main::Integer kind) { return kind == 0 || kind == 3 || kind == 5 || kind == 6 || kind == 7; }

// The first and second range of a kind; nullptr where the kind has no second.
std::pair<range_triple*, range_triple*> ranges_of(function_settings_t& f, PX_main::Integer kind)
{
    // The pointers lead into f and are valid as long as it is. Several kinds share a range: 2, 4
    // and 8 use range_t, and 3, 5 and 7 use range_a, so loading a record of one kind also changes
    // what the others will plot.
    switch (kind) {
    case 0: return {&f.range_x, &f.range_y};
    case 1: return {&f.range_u, &f.range_v};
    case 2: return {&f.range_t, nullptr};
    case 3: return {&f.range_a, &f.range_b};
    case 4: return {&f.range_t, nullptr};
    case 5: return {&f.range_r, &f.range_a};
    case 6: return {&f.range_x, nullptr};
    case 7: return {&f.range_a, nullptr};
    default: return {&f.range_t, nullptr};
    }
}

// With a resolution of 0 to 4 the largest exponent used below is 12, so the result is at most
// 4096.
PX_main::Integer power_of_two(int e) { return static_cast<PX_main::Integer>(1 << e); }

} // namespace

std::pair<const range_triple*, const range_triple*> kind_ranges(const function_settings_t& f, PX_main::Integer kind)
{
    // The cast lets one table serve both const and changeable settings. ranges_of only takes
    // addresses, and the result is const again on return.
    return ranges_of(const_cast<function_settings_t&>(f), kind);
}

int function_box_count(PX_main::Integer kind)
{
    if (single_text_kind(kind))
        return 1;
    return kind == 8 ? 2 : 3;
}

// For single-text kinds the box is ignored; for the others it must be below
// function_box_count(kind), because it indexes a small array. With the usual prefixes, kind 4
// gives "r = ", "a = " and "z = " for boxes 0, 1 and 2.
int function_prefix_index(PX_main::Integer kind, int box)
{
    switch (kind) {
    case 0:
    case 5: return 0;
    case 6: return 2;
    case 3:
    case 7: return 4;
    case 4: return std::array{4, 5, 3}[static_cast<std::size_t>(box)];
    default: return std::array{1, 2, 3}[static_cast<std::size_t>(box)]; // kinds 1, 2 and 8
    }
}

std::string function_prefix(int index)
{
    // "z = " stands twice because entry 0 starts a kind's only function and entry 3 the third
    // function of a set. The index must lie in 0 to 5.
    static constexpr std::array<const char*, 6> usual = {"z = ", "x = ", "y = ", "z = ", "r = ", "a = "};
    const std::string& p = tables.function_prefixes[static_cast<std::size_t>(index)];
    return p.empty() ? usual[static_cast<std::size_t>(index)] : p;
}

store_record record_from_settings(const function_settings_t& settings)
{
    function_settings_t f = settings; // ranges_of works on a copy it may point into
    store_record r;
    r.state = record_in_use_state;
    r.kind = f.graph_type;
    if (single_text_kind(f.graph_type)) {
        r.texts[0] = f.function_text;
    } else {
        r.texts[0] = f.function_texts[0];
        r.texts[1] = f.function_texts[1];
        // A third text left in the settings by another kind is not stored with a two-text
        // function.
        if (f.graph_type != 8)
            r.texts[2] = f.function_texts[2];
    }
    const auto [first, second] = ranges_of(f, f.graph_type);
    r.values[0] = first->start;
    r.values[1] = first->end;
    // Kinds with one range leave values 2 and 3 as a new record has them.
    if (second) {
        r.values[2] = second->start;
        r.values[3] = second->end;
    }
    r.factor = f.plot_factor;
    r.resolution_index = f.resolution_index;
    r.name = f.function_name;
    return r;
}

void settings_from_record(const store_record& r, function_settings_t& f)
{
    // Only the fields this kind uses are replaced. The single text survives loading a three-text
    // record, and so do the ranges of other kinds.
    f.graph_type = r.kind;
    if (single_text_kind(r.kind)) {
        f.function_text = r.texts[0];
    } else {
        f.function_texts = r.texts;
    }
    const auto [first, second] = ranges_of(f, r.kind);
    first->start = r.values[0];
    first->end = r.values[1];
    if (second) {
        second->start = r.values[2];
        second->end = r.values[3];
    }
    f.plot_factor = r.factor;
    f.resolution_index = r.resolution_index;
    f.function_name = r.name;
    // A record holds only the resolution; the counts follow from it by kind.
    const int i = r.resolution_index;
    // For resolution 2, kind 0 gets 2^10 = 1024 and 2^8 = 256 points, kind 3 gets 64 and 256, and
    // kind 6 sets count_2d to 1024. Kinds 2 and 4 leave count_2 as it was.
    switch (r.kind) {
    case 0:
    case 1:
        f.count_1 = power_of_two(i + 8);
        f.count_2 = power_of_two(i + 6);
        break;
    case 2:
    case 4: f.count_1 = power_of_two(i + 8); break;
    case 3:
    case 5:
        f.count_1 = power_of_two(i + 4);
        f.count_2 = power_of_two(i + 6);
        break;
    default: f.count_2d = power_of_two(i + 8); break;
    }
}
