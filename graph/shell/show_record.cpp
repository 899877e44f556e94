// Putting a loaded function into the entry form.
#include "graph/shell/show_record.h"

#include "graph/shell/PX_graph.h"
#include "graph/shell/entry_layout.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/store/record_mapping.h"
#include "graph/store/store_text.h"
#include "graph/store/store_view.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/number_text.h"

#include <algorithm>
#include <array>

using PX_main::Integer;

namespace {

PX_graph* entry_form() { return dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]); }

void set(forms::Control* c, const std::string& text)
{
    if (c)
        c->set_text(text);
}

// The function boxes of the kind with their variable and the stored texts.
// The prefix goes in without its last blank: the stored text keeps the blank
// that followed the "=" when it was typed, and validation keeps every blank
// right of the "=", so a load and a save give back the text byte for byte.
void fill_function_boxes(PX_graph& g, int k)
{
    const std::array<const PX_graph::by_kind<forms::TextBox>*, 3> boxes = {&g.Text1, &g.Text2, &g.Text3};
    const int count = function_box_count(static_cast<Integer>(k));
    for (int i = 0; i < count; ++i) {
        const std::string& text = count == 1 ? function_settings.function_text
                                             : function_settings.function_texts[static_cast<std::size_t>(i)];
        const std::string lead = trim_trailing_blanks(
            function_prefix(function_prefix_index(static_cast<Integer>(k), i)));
        set((*boxes[static_cast<std::size_t>(i)])[static_cast<std::size_t>(k)], lead + text);
    }
}

std::string record_label(int n) { return "Record " + std::to_string(n); }

void show_record_labels(PX_graph& g, int k)
{
    if (forms::Label* l = g.Label5[k]) {
        l->set_text(record_label(function_settings.record_number));
        l->set_visible(true);
    }
    if (forms::Label* l = g.Label6[k]) {
        l->set_text(function_settings.function_name);
        l->set_visible(true);
    }
}

std::pair<const PX_main::range_triple*, const PX_main::range_triple*> shown_ranges(int k)
{
    const auto& f = function_settings;
    switch (k) {
    case 0: return {&f.range_x, &f.range_y};
    case 1: return {&f.range_u, &f.range_v};
    case 3: return {&f.range_a, &f.range_b};
    case 5: return {&f.range_r, &f.range_a};
    case 6: return {&f.range_x, nullptr};
    case 7: return {&f.range_a, nullptr};
    default: return {&f.range_t, nullptr};
    }
}

// The highest line of the resolution list that a loaded record refills.
Integer last_resolution_line(int k)
{
    if (k == 0 || k == 1)
        return 2;
    if (k == 3 || k == 5)
        return 3;
    return 4;
}

} // namespace

void show_record()
{
    PX_graph* g = entry_form();
    const int k = function_settings.graph_type;
    if (!g || k < 0 || k >= PX_graph::frame_count)
        return;
    fill_function_boxes(*g, k);
    const auto [first, second] = shown_ranges(k);
    set(g->text4[k], range_text(first->start));
    set(g->Text5[k], range_text(first->end));
    if (second) {
        set(g->Text6[k], range_text(second->start));
        set(g->Text7[k], range_text(second->end));
    }
    if (k == 0) {
        function_settings.range_mid_x = (function_settings.range_x.start + function_settings.range_x.end) / 2;
        function_settings.range_mid_y = (function_settings.range_y.start + function_settings.range_y.end) / 2;
    }
    const Integer last = last_resolution_line(k);
    fill_resolution_list(last);
    // An index the shorter list lacks (3 on kinds 0 and 1) selects its last
    // line; every line stays selectable and the load goes on.
    if (forms::ListBox* list = g->List1[k])
        list->set_value(std::min<int>(function_settings.resolution_index, list->list_count() - 1));
    set(g->Text8[k], runtime::single_text(function_settings.plot_factor));
    show_record_labels(*g, k);
    if (forms::TabStrip* tabs = g->TabStrip1) {
        set(g->Label7[k], tabs->tab_tooltip(k));
        tabs->select(k + 1);
    }
    g->bring_frame_to_front(k);
}

void show_saved_record()
{
    // Labels that still name the loaded record follow it to the record it was
    // saved as; blanked labels (a plot since) stay blank.
    PX_graph* g = entry_form();
    const int k = function_settings.graph_type;
    if (!g || k < 0 || k >= PX_graph::frame_count || !g->Label5[k] || g->Label5[k]->text().empty())
        return;
    show_record_labels(*g, k);
}

void show_record_superimposed()
{
    PX_graph* g = entry_form();
    const int k = function_settings.graph_type;
    if (!g || k < 0 || k >= PX_graph::frame_count)
        return;
    fill_function_boxes(*g, k);
    if (k == 6) {
        set(g->text4[k], range_text(function_settings.range_x.start));
        set(g->Text5[k], range_text(function_settings.range_x.end));
    }
    show_record_labels(*g, k);
}

void clear_record_labels(PX_main::Integer n)
{
    // Each frame keeps the labels of the record loaded into it last, so
    // several frames may name records; only those of record n go.
    PX_graph* g = entry_form();
    if (!g)
        return;
    for (int k = 0; k < PX_graph::frame_count; ++k) {
        forms::Label* number = g->Label5[k];
        if (!number || number->text().empty() || (n != 0 && number->text() != record_label(n)))
            continue;
        number->set_text("");
        set(g->Label6[k], "");
    }
}

void hand_store_view_steps()
{
    store_view::hand_over({show_record, show_record_superimposed, clear_picture, plot_graph, show_saved_record,
                           clear_record_labels, take_surface_snapshot});
}
