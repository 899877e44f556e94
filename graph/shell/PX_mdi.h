// The main window: the frame of the program with its toolbar, option combos,
// progress bar and common dialog, and the MDI area that holds every child form.
#pragma once

#include "graph/shell/program_forms.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/toolbar.h"

#include <memory>

class QMdiArea;
namespace forms {
class ProgressBar;
class CommonDialog;
}

class PX_mdi : public forms::Form {
public:
    PX_mdi();
    ~PX_mdi() override;

    QMdiArea* mdi_area() const { return mdi_area_; }

    // Runs once when the program starts: window, combos, init_program, mode.
    void MDIForm_Load();

    // Option combos.
    void ImageCombo1_Click();
    void ImageCombo2_Click();
    void ImageCombo3_Click();
    void Combo1_Click();
    // Toolbar buttons by index, and button-menu items by button and item index.
    void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(int button, int item);

    forms::Toolbar& Toolbar1() { return *toolbar_; }
    forms::ComboBox& ImageCombo1;
    forms::ComboBox& ImageCombo2;
    forms::ComboBox& ImageCombo3;
    forms::ComboBox& Combo1;
    forms::ProgressBar& pb1;
    forms::CommonDialog& cdc1;
    // The child and dialog forms, made by init_program; they go before the
    // main window does.
    PX_main::program_forms_t program_forms;

protected:
    void on_close_button() override;

private:
    void show_mode_button();

    QMdiArea* mdi_area_;
    std::unique_ptr<forms::Toolbar> toolbar_;
};
