// The print preview: one page at a time on a white page picture, with PRINT,
// CLOSE, NEXT and PREV. along the top edge.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/print_target.h"

#include <memory>

class PX_print_pv : public forms::Form {
public:
    PX_print_pv();
    ~PX_print_pv() override;

    forms::Label& Label1;
    forms::CommandButton& Command1; // PRINT
    forms::CommandButton& Command2; // CLOSE
    forms::CommandButton& Command3; // NEXT
    forms::CommandButton& Command4; // PREV.
    forms::PictureBox& Picture1;

    // The page the preview run draws on, as large as Picture1.
    forms::PicturePage& page();
    // Empties the page and the picture.
    void clear_page();
    // Shows the page as drawn in Picture1.
    void show_page();

protected:
    void on_close_button() override;

private:
    std::unique_ptr<forms::PicturePage> page_;
};

// The registered preview form.
PX_print_pv& preview_form();
