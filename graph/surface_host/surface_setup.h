// The set-up form of the surface view: the control's four colours and its
// font, chosen through the main window's colour and font dialogs and written
// to the control at once.
#pragma once

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

#include <array>
#include <optional>
#include <string>

class QMdiArea;

class PX_surf_setup : public forms::Form {
public:
    explicit PX_surf_setup(QMdiArea* area);

    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // TEXT, AXES, BACK and SURFACE COLOUR with their swatches.
    std::array<forms::CommandButton*, 4> Command1{};
    std::array<forms::PictureBox*, 4> Picture1{};
    forms::CommandButton* Command2 = nullptr;
    forms::TextBox* Text2 = nullptr;          // font name, shown only
    forms::TextBox* Text1 = nullptr;          // font size, shown only
    std::array<forms::CheckBox*, 2> Check1{}; // bold, italic, shown only
    forms::CommandButton* Command3 = nullptr;
    forms::CommandButton* Command4 = nullptr;
};

// Shows the form with the control's current colours and font.
void open_surface_setup();
// The colour dialog's choice, or nothing when it was cancelled or failed.
std::optional<double> pick_colour();
// Writes colour i of surface_colours to the control and its swatch.
void apply_surface_colour(int i);
// The font dialog's choice, written to the control and shown on the form.
void pick_surface_font();
void apply_surface_font(const std::string& name, double size, bool bold, bool italic);
