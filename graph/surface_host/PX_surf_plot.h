// The surface form: the surface-plot control with the buttons that shift,
// zoom and reset its view, its continuity switch, PRINT and the snapshot picture.
#pragma once

#include "platform/com/control_site.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"

#include <cstdint>
#include <functional>

class QMdiArea;

// Repeats the control's shift (zoom 0) and zoom arithmetic on the program's
// mirror of its view box: direction 0 or 1, axis 0 x, 1 y.
void track_view_bounds(std::int16_t zoom, std::int16_t direction, std::int16_t axis);

class PX_surf_plot : public forms::Form {
public:
    // Loads the form hidden and, with it, the control from its class in the
    // component registry; `print_request` prints the surface view.
    PX_surf_plot(QMdiArea* area, std::function<void()> print_request);

    // The buttons are named for the direction the axes move, the control's
    // methods for the direction the view box moves.
    void btnMinusX_Click();
    void btnPlusX_Click();
    void btnMinusY_Click();
    void btnPlusY_Click();
    void btnZoomIn_Click();
    void btnZoomOut_Click();
    void btnReset_Click();
    void ContCheck_Click();
    void Command1_Click();

    com::ControlSite& KVOS1;
    forms::PictureBox& Picture1;
    forms::Frame& Frame2;
    forms::Frame& Frame3;
    forms::Frame& Frame4;
    forms::Frame& Frame5;
    forms::CommandButton& btnPlusY;
    forms::CommandButton& btnMinusY;
    forms::CommandButton& btnPlusX;
    forms::CommandButton& btnMinusX;
    forms::CommandButton& btnZoomIn;
    forms::CommandButton& btnZoomOut;
    forms::CommandButton& btnReset;
    forms::CheckBox& ContCheck;
    forms::Label& Label2;
    forms::CommandButton& Command1;

private:
    std::function<void()> print_request_;
};
