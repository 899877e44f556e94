// The storage-file selection form of the catalogue printout: one storage file
// of the list, or all of them.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

class PX_StrSel : public forms::Form {
public:
    PX_StrSel();

    forms::Label& lblMSS1;
    forms::ListBox& lstMSS;
    forms::CommandButton& cmdMSSsel; // SELECT
    forms::CommandButton& cmdMSSall; // ALL
    forms::CommandButton& Command1;  // CANCEL

    void cmdMSSsel_Click();
    void cmdMSSall_Click();
};

PX_StrSel& selection_form();
