// The storage-file selection form of the catalogue printout: one storage file
// of the list, or all of them.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

#include "graph/state/program_state.h"

#include <optional>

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

    // Shows the form over a waiting preview, modal, with the preview's choice
    // picked (no line for all files); the choice a person makes there, or
    // none when the form was cancelled or closed. An open form that a choice
    // takes down comes back when the printout it started is over.
    std::optional<PX_main::Integer> choose_over_preview(PX_main::Integer shown_choice);

private:
    void start_printout(PX_main::Integer choice);

    std::optional<PX_main::Integer> chosen_;
    bool reopen_after_printout_ = false;
    forms::DialogKeys keys_;
};

PX_StrSel& selection_form();
