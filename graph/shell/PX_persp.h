// The viewpoint dialog: distance, angle and elevation of the 3D view, each a
// value label stepped by its spin control, taken over by SELECT.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/up_down.h"

#include <array>
#include <optional>

class PX_persp : public forms::Form {
public:
    explicit PX_persp(QWidget* parent = nullptr);

    // SELECT: the labels' values become the view; it shows at the next plot.
    void Command1_Click();
    // CANCEL: the view stays as it was; the labels keep what the spins wrote.
    void Command2_Click();

    forms::Label& Label2;                  // the title
    std::array<forms::Label*, 3> Label3{}; // "Distance", "Angle º", "Elevation º"
    std::array<forms::Label*, 3> Label1{}; // distance, angle, elevation values
    std::array<forms::UpDown*, 3> UpDown1{};
    forms::CommandButton& Command1; // SELECT
    forms::CommandButton& Command2; // CANCEL

protected:
    bool event(QEvent* e) override;

private:
    // Enter is SELECT and Escape CANCEL; each showing starts on the distance.
    std::optional<forms::DialogKeys> keys_;
};
