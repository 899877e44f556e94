/*
 * Places the entry controls of every graph kind's frame and writes the resolution choices for each
 * kind. layout_entry_frames walks the kinds in order, moving controls through put and filling each
 * list through fill_resolution_list. The current kind travels in the shared
 * function_settings.graph_type, not as an argument, so the walk changes it for each kind and puts
 * it back to 0 before showing the first frame.
 */
#include "graph/shell/entry_layout.h"

#include "graph/shell/PX_graph.h"
#include "graph/state/program_state.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "platform/forms/colour.h"
#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <string>

namespace {

// The fields run top, left, height, width, while move takes left, top, width, height; put does the
// reordering. text1_place {560, 100, 400, 7200} becomes move(100, 560, 7200, 400).
struct place {
    std::int32_t top, left, height, width;
};

void put(forms::Control* c, const place& p)
{
    // Slots can be empty where a frame lacks a control, so the caller can run the same list of
    // puts for every kind.
    if (c)
        c->move(p.left, p.top, p.width, p.height);
}

// Positions of the controls every frame has, relative to the frame.
constexpr place label7_place{200, 200, 400, 5800};
constexpr place text1_place{560, 100, 400, 7200};
constexpr place label1_place{2000, 400, 400, 900};
constexpr place text4_place{2000, 1350, 400, 600};
constexpr place text5_place{2000, 2000, 400, 600};
constexpr place list1_place{2800, 1350, 255, 1245};
constexpr place label3_place{3100, 1350, 300, 1260};
constexpr place label4_place{2500, 5000, 500, 840};
constexpr place text8_place{2500, 6000, 400, 600};
constexpr place label5_place{3800, 200, 300, 1200};
constexpr place label6_place{3800, 1400, 300, 4600};

// These two continue the column under Text1 at a pitch of 420: tops 560, 980 and 1400 with height
// 400 leave a gap of 20.
constexpr place text2_place{980, 100, 400, 7200};
constexpr place text3_place{1400, 100, 400, 7200};
constexpr place label2_place{2000, 4400, 400, 900};
constexpr place text6_place{2000, 5350, 400, 600};
constexpr place text7_place{2000, 6000, 400, 600};

constexpr std::int32_t check_top = 1200, check_left = 200, check_width = 1500;
constexpr std::int32_t paste_top = 1200, button_row = 300, button_column = 340;

// The last resolution line each kind starts with: the surface kinds four
// lines, the others five.
constexpr std::array<std::int16_t, PX_graph::frame_count> last_resolution_line = {3, 3, 4, 3, 4, 3, 4, 4, 4};

std::string power_of_two(int exponent) { return std::to_string(1L << exponent); }

// A frame styled without its border no longer paints its own background, and
// the drawing picture would show through it; the style keeps the grey.
void keep_frame_grey(forms::Frame* frame)
{
    if (!frame)
        return;
    const QColor grey = forms::to_qcolor(frame->back_colour());
    // Appended to the existing sheet, since replacing it would lose the borderless style already
    // set.
    frame->box()->setStyleSheet(frame->box()->styleSheet() +
                                QStringLiteral(" QGroupBox { background-color: %1; }").arg(grey.name()));
}

// Kind 0 uses Label8[1] and buttons 4 to 7, other kinds Label8[0] and buttons 0 to 3. The buttons
// form a grid two across: for kind 0, the last one (i = 3) lands at top 1200 + 300 = 1500 and left
// 3600 + 340 = 3940.
void place_surface_group(PX_graph& g, int kind)
{
    const int box = kind == 0 ? 0 : kind == 6 ? 1 : 2;
    if (forms::Control* c = g.Check1[static_cast<std::size_t>(box)]) {
        c->set_left(check_left);
        c->set_top(check_top);
        c->set_width(check_width);
    }
    // Frame 5's group keeps its designed places.
    if (kind == 5)
        return;
    const int label = kind == 0 ? 1 : 0;
    const int first_button = kind == 0 ? 4 : 0;
    const std::int32_t button_left = kind == 0 ? 3600 : 4920;
    if (forms::Control* l = g.Label8[static_cast<std::size_t>(label)]) {
        l->set_top(paste_top);
        l->set_left(kind == 0 ? 2000 : 3440);
        if (kind == 0)
            l->set_height(600);
    }
    for (int i = 0; i < 4; ++i)
        if (forms::Control* b = g.Command1[static_cast<std::size_t>(first_button + i)]) {
            b->set_top(paste_top + (i / 2) * button_row);
            b->set_left(button_left + (i % 2) * button_column);
        }
}

} // namespace

// n is the index of the last line, not a count: 3 gives four lines, and a negative n leaves the
// table empty. The table holds one kind at a time and is replaced by each call, even when the kind
// is out of range. For a kind in the default case, n = 3 gives "128 x 32", "256 x 64", "512 x 128"
// and "1024 x 256".
void fill_resolution_list(std::int16_t n)
{
    const int kind = function_settings.graph_type;
    tables.resolution_texts.assign(static_cast<std::size_t>(n < 0 ? 0 : n + 1), std::string());
    if (kind < 0 || kind >= PX_graph::frame_count)
        return;
    auto* list = dynamic_cast<forms::ListBox*>(
        registries.control_registry[control_slot::resolution_lists + static_cast<std::size_t>(kind)]);
    if (list)
        list->clear();
    for (int i = 0; i <= n; ++i) {
        std::string text;
        switch (kind) {
        case PX_main::spherical_surface:
        case PX_main::cylindrical_surface: text = power_of_two(i + 6) + " x " + power_of_two(i + 4); break;
        case PX_main::y_of_x:
        case PX_main::polar_2d:
        case PX_main::parametric_2d: text = power_of_two(i + 7); break;
        default: text = power_of_two(i + 7) + " x " + power_of_two(i + 5); break;
        }
        // The text is kept even when no list box is registered, and its index matches the line's
        // position in the list.
        tables.resolution_texts[static_cast<std::size_t>(i)] = text;
        if (list)
            list->add_item(text);
    }
    if (list)
        list->set_value(0);
}

void layout_entry_frames()
{
    auto* g = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    if (!g)
        return;
    for (forms::Frame* frame : g->Frame1)
        keep_frame_grey(frame);
    g->Label4[0]->set_back_colour(forms::rgb(192, 192, 192));
    for (int k = 0; k < PX_graph::frame_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Must come before fill_resolution_list, which reads graph_type to choose both the list
        // box and the form of its texts.
        function_settings.graph_type = static_cast<PX_main::Integer>(k);
        put(g->Label7[i], label7_place);
        put(g->Text1[i], text1_place);
        put(g->Label1[i], label1_place);
        put(g->text4[i], text4_place);
        put(g->Text5[i], text5_place);
        put(g->List1[i], list1_place);
        put(g->Label3[i], label3_place);
        put(g->Label4[i], label4_place);
        put(g->Text8[i], text8_place);
        put(g->Label5[i], label5_place);
        put(g->Label6[i], label6_place);

        put(g->Text2[i], text2_place);
        put(g->Text3[i], text3_place);
        put(g->Label2[i], label2_place);
        put(g->Text6[i], text6_place);
        put(g->Text7[i], text7_place);
        if (k == PX_main::z_of_xy || k == PX_main::cylindrical_surface || k == PX_main::y_of_x) {
            place_surface_group(*g, k);
            leave_surface_mode();
        }
        fill_resolution_list(last_resolution_line[i]);
    }
    // Back to the first kind, to agree with the title and the frame brought to the front below.
    function_settings.graph_type = 0;
    g->Label7[0]->set_text(g->TabStrip1->tab_tooltip(0));
    g->bring_frame_to_front(0);
    // The program starts ready for the first function, as a chosen kind is.
    g->give_keyboard_to(0);
}
