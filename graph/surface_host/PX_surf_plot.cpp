/*
 * Builds the surface form and passes its buttons on to the hosted control. A shift or zoom click
 * calls the control's method and then repeats the same arithmetic on surface_view.view_bounds, the
 * program's own copy of the view box. The continuity box writes a property of the control, and
 * PRINT sets the print mode before running the callback given to the constructor. The control is
 * created last, once the form is laid out and the handlers are attached.
 */
#include "graph/surface_host/PX_surf_plot.h"

#include "graph/state/program_state.h"
#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"

namespace {

constexpr std::int32_t grey = 0xE0E0E0;

forms::Label& heading(forms::Form& f, forms::Frame& frame, const char* name, const char* text)
{
    forms::Label& l = f.add<forms::Label>(frame.box(), name);
    l.set_text(text);
    l.set_alignment_centre(true);
    l.set_back_colour(grey);
    l.move(0, 0, 1500, 280);
    return l;
}

// The left and top are measured within the widget passed as inside: a frame's box for the view
// buttons, the form itself for PRINT.
forms::CommandButton& button(forms::Form& f, QWidget* inside, const char* name, const char* text, std::int32_t left,
                             std::int32_t top, std::int32_t width, std::int32_t height)
{
    forms::CommandButton& b = f.add<forms::CommandButton>(inside, name);
    b.set_text(text);
    b.move(left, top, width, height);
    return b;
}

forms::Frame& borderless_frame(forms::Form& f, const char* name)
{
    forms::Frame& frame = f.add<forms::Frame>(&f, name);
    frame.set_border(false);
    frame.set_back_colour(grey);
    frame.move(0, 0, 1500, 1400);
    return frame;
}

} // namespace

// The step is only read here; the zoom handlers change it afterwards. Axis has no effect on a
// zoom, which moves the x and y edges alike.
void track_view_bounds(std::int16_t zoom, std::int16_t direction, std::int16_t axis)
{
    auto& b = surface_view.view_bounds; // step, x min, x max, y min, y max
    const float s = b[0];
    if (zoom == 0) {
        // Direction 0 gives +1 and 1 gives -1, and axis zeroes one of the two offsets. With step 2
        // and x from -10 to 10, direction 0 on axis 0 gives -8 to 12 and leaves y alone.
        const float d = static_cast<float>(1 - 2 * direction);
        const float dx = s * static_cast<float>(1 - axis) * d;
        const float dy = s * static_cast<float>(axis) * d;
        b[1] += dx;
        b[2] += dx;
        b[3] += dy;
        b[4] += dy;
        return;
    }
    // Direction 1 draws the edges in by one step, direction 0 pushes them out by two. From step 1
    // and -4 to 4, zooming in gives -3 to 3 and the handler halves the step to 0.5; zooming out
    // then moves by 2 * 0.5, back to -4 to 4, and the step returns to 1.
    const float low = s * static_cast<float>(3 * direction - 2);
    const float high = s * static_cast<float>(2 - 3 * direction);
    b[1] += low;
    b[3] += low;
    b[2] += high;
    b[4] += high;
}

// Members are initialised in the order the header declares them, not the order of this list. The
// frames must stay declared before the buttons and the check box, whose initialisers call box() on
// them.
PX_surf_plot::PX_surf_plot(QMdiArea* area, std::function<void()> print_request)
    : Form("PX_surf_plot"),
      KVOS1(add<com::ControlSite>(this, "KVOS1")),
      Picture1(add<forms::PictureBox>(this, "Picture1")),
      Frame2(borderless_frame(*this, "Frame2")),
      Frame3(borderless_frame(*this, "Frame3")),
      Frame4(borderless_frame(*this, "Frame4")),
      Frame5(borderless_frame(*this, "Frame5")),
      btnPlusY(button(*this, Frame2.box(), "btnPlusY", " +Y ", 500, 300, 500, 340)),
      btnMinusY(button(*this, Frame2.box(), "btnMinusY", " -Y ", 500, 1000, 500, 340)),
      btnPlusX(button(*this, Frame2.box(), "btnPlusX", " +X ", 1000, 650, 500, 340)),
      btnMinusX(button(*this, Frame2.box(), "btnMinusX", " -X ", 0, 650, 500, 340)),
      btnZoomIn(button(*this, Frame3.box(), "btnZoomIn", "Zoom In", 100, 350, 1300, 420)),
      btnZoomOut(button(*this, Frame3.box(), "btnZoomOut", "Zoom Out", 100, 850, 1300, 420)),
      btnReset(button(*this, Frame4.box(), "btnReset", "Reset", 100, 350, 1300, 420)),
      ContCheck(add<forms::CheckBox>(Frame5.box(), "ContCheck")),
      Label2(add<forms::Label>(this, "Label2")),
      Command1(button(*this, this, "Command1", "PRINT", 6800, 9000, 1400, 420)),
      print_request_(std::move(print_request))
{
    set_mdi_area(area);
    set_borderless();
    hide_form();
    set_back_colour(grey);
    set_width(8400);
    set_height(9800);
    // The frames' captions are design names only; each shows its heading.
    heading(*this, Frame2, "Label3", "Shift axes");
    heading(*this, Frame3, "Label4", "Zoom");
    heading(*this, Frame4, "Label5", "Default view");
    heading(*this, Frame5, "Label6", "Continuity check");
    ContCheck.move(650, 500, 300, 300);
    ContCheck.set_back_colour(grey);
    // Ticked to agree with the ContinuityCheck value in the control's saved properties; change
    // both together. No handler is attached yet and the control does not exist, so nothing is
    // sent.
    ContCheck.set_value(1);
    Label2.set_text("Print the display");
    Label2.set_back_colour(grey);
    Label2.move(6800, 8300, 1400, 500);
    Label2.set_word_wrap(true);
    // The snapshot picture stands beyond the form's width, out of sight.
    Picture1.move(9132, 2388, 300, 300);
    Picture1.set_back_colour(0xFFFFFF);

    btnMinusX.on_click = [this] { btnMinusX_Click(); };
    btnPlusX.on_click = [this] { btnPlusX_Click(); };
    btnMinusY.on_click = [this] { btnMinusY_Click(); };
    btnPlusY.on_click = [this] { btnPlusY_Click(); };
    btnZoomIn.on_click = [this] { btnZoomIn_Click(); };
    btnZoomOut.on_click = [this] { btnZoomOut_Click(); };
    btnReset.on_click = [this] { btnReset_Click(); };
    ContCheck.on_click = [this] { ContCheck_Click(); };
    Command1.on_click = [this] { Command1_Click(); };

    // Loading the form creates the control from its saved properties.
    KVOS1.move(200, 200, 8000, 8000);
    // The extent inside the saved properties is worked out from the same 8000 twips as the move
    // above, so a change of size has to be made in both places.
    KVOS1.create(surface_control::class_id, surface_control::saved_properties());
}

// Direction 0 raises both x bounds by a step, matching ShiftPosX. The other three shift handlers
// follow the same pattern: the method's Pos or Neg must agree with direction 0 or 1, and its X or
// Y with axis 0 or 1, or the copy drifts from the control.
void PX_surf_plot::btnMinusX_Click()
{
    KVOS1.call(u"ShiftPosX");
    track_view_bounds(0, 0, 0);
}

void PX_surf_plot::btnPlusX_Click()
{
    KVOS1.call(u"ShiftNegX");
    track_view_bounds(0, 1, 0);
}

void PX_surf_plot::btnMinusY_Click()
{
    KVOS1.call(u"ShiftPosY");
    track_view_bounds(0, 0, 1);
}

void PX_surf_plot::btnPlusY_Click()
{
    KVOS1.call(u"ShiftNegY");
    track_view_bounds(0, 1, 1);
}

void PX_surf_plot::btnZoomIn_Click()
{
    KVOS1.call(u"ZoomIn");
    track_view_bounds(1, 1, 0);
    // Halved only after the bounds have moved, as track_view_bounds needs the step that was in
    // force before the click.
    surface_view.view_bounds[0] /= 2;
}

void PX_surf_plot::btnZoomOut_Click()
{
    KVOS1.call(u"ZoomOut");
    track_view_bounds(1, 0, 0);
    // Doubled after the move for the same reason; doing it first would push the edges out by four
    // old steps instead of two.
    surface_view.view_bounds[0] *= 2;
}

void PX_surf_plot::btnReset_Click() { reset_view(); }

// Only the value 1 counts as ticked; any other value sends false.
void PX_surf_plot::ContCheck_Click() { KVOS1.put(u"ContinuityCheck", com::Variant::boolean(ContCheck.value() == 1)); }

void PX_surf_plot::Command1_Click()
{
    // Set before the callback runs, so that the printing code can read it. An empty callback is
    // skipped, since calling an empty std::function throws.
    print_settings.print_mode = 2;
    if (print_request_)
        print_request_();
}
