#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"

#include "graph/state/program_state.h"
#include "platform/forms/form.h"

#include <QToolButton>

#include <array>

namespace {

forms::Form* form_at(std::size_t slot) { return registries.forms_registry[slot]; }

forms::Control* control_of(std::size_t form, const char* name, int index = -1)
{
    forms::Form* f = form_at(form);
    return f ? f->control(name, index) : nullptr;
}

// The main window's options that do not apply to surface plots: the four
// option combos and the viewpoint, store, mode, print and save buttons.
void enable_main_window_options(bool enabled)
{
    for (const char* combo : {"ImageCombo1", "ImageCombo2", "ImageCombo3", "Combo1"})
        if (forms::Control* c = control_of(form_slot::PX_mdi, combo))
            c->set_enabled(enabled);
    // Lines wider than one point are always solid: their style stays locked.
    if (forms::Control* style = control_of(form_slot::PX_mdi, "ImageCombo2"); style && drawing_options.line_width != 1)
        style->set_enabled(false);
    if (forms::Form* main_window = form_at(form_slot::PX_mdi))
        for (const char* key : {"persp", "store", "mono", "Print", "Save"})
            if (auto* b = main_window->findChild<QToolButton*>(QString::fromLatin1(key)))
                b->setEnabled(enabled);
}

// The entry boxes no surface plot reads: the ranges, factor and resolution of
// frames 0 and 4, and frame 0's second range.
void enable_entry_boxes(bool enabled)
{
    for (int frame : {0, 4})
        for (const char* name : {"text4", "Text5", "Text8", "List1"})
            if (forms::Control* c = control_of(form_slot::PX_graph, name, frame))
                c->set_enabled(enabled);
    for (const char* name : {"Text6", "Text7"})
        if (forms::Control* c = control_of(form_slot::PX_graph, name, 0))
            c->set_enabled(enabled);
}

struct paste_group {
    int label;
    int first_button;
};
// By surface kind: z = f(x,y), surface of revolution, z = f(r,a).
constexpr std::array<paste_group, 3> paste_groups = {{{1, 4}, {0, 0}, {2, 8}}};

} // namespace

void set_surface_mode(std::int16_t on)
{
    if (on != 0) {
        enter_surface_mode();
        return;
    }
    leave_surface_mode();
    if (forms::Form* f = form_at(form_slot::PX_surf_plot))
        f->hide_form();
}

void enter_surface_mode()
{
    enable_main_window_options(false);
    enable_entry_boxes(false);
    reset_view();
    if (forms::Form* f = form_at(form_slot::PX_surf_plot)) {
        f->show_form();
        f->bring_to_front();
    }
    surface_control::put(u"Caption", com::Variant::string(u""));
    drawing_options.stereo_type = 1;
}

void leave_surface_mode()
{
    surface_view.surface_mode = 0;
    // Clearing a set box runs its click handler, which leaves surface mode
    // once more and hides the surface form.
    for (std::size_t slot :
         {control_slot::surface_box_frame_0, control_slot::surface_box_frame_6, control_slot::surface_box_frame_5})
        if (forms::Control* box = registries.control_registry[slot])
            box->set_value(0);
    enable_main_window_options(true);
    enable_entry_boxes(true);
    for (std::int16_t kind = 0; kind < 3; ++kind)
        show_paste_buttons(false, kind);
}

void show_paste_buttons(bool visible, std::int16_t kind)
{
    if (kind < 0 || kind > 2)
        return;
    const paste_group& g = paste_groups[static_cast<std::size_t>(kind)];
    if (forms::Control* label = control_of(form_slot::PX_graph, "Label8", g.label))
        label->set_visible(visible);
    for (int i = 0; i < 4; ++i)
        if (forms::Control* b = control_of(form_slot::PX_graph, "Command1", g.first_button + i))
            b->set_visible(visible);
}

void reset_view()
{
    surface_control::call(u"ResetBoundaries");
    surface_view.view_bounds = {2.5f, -5, 5, -5, 5};
}
