#include "graph/store/PX_StrSel.h"

#include "graph/state/program_state.h"
#include "graph/store/PX_print.h"

#include <stdexcept>
#include <utility>

PX_StrSel::PX_StrSel()
    : forms::Form("PX_StrSel"),
      lblMSS1(add<forms::Label>(this, "lblMSS1")),
      lstMSS(add<forms::ListBox>(this, "lstMSS")),
      cmdMSSsel(add<forms::CommandButton>(this, "cmdMSSsel")),
      cmdMSSall(add<forms::CommandButton>(this, "cmdMSSall")),
      Command1(add<forms::CommandButton>(this, "Command1")),
      keys_(*this, &cmdMSSsel, &Command1, &lstMSS)
{
    set_caption("STORAGE FILE SELECTION");
    set_back_colour(0x808080);
    set_width(8430);
    set_height(2925);
    lblMSS1.set_text("SELECT the file required from the list or click 'ALL' for all of the storage files.");
    lblMSS1.set_fore_colour(0xFFFFFF);
    lblMSS1.set_font_size(12);
    lblMSS1.move(120, 60, 8000, 660);
    lstMSS.set_font_size(12);
    lstMSS.move(120, 780, 8000, 1100);
    cmdMSSsel.set_text("SELECT");
    cmdMSSall.set_text("ALL");
    Command1.set_text("CANCEL");
    cmdMSSsel.move(120, 2000, 1500, 400);
    cmdMSSall.move(1800, 2000, 1500, 400);
    Command1.move(6620, 2000, 1500, 400);
    cmdMSSsel.on_click = [this] { cmdMSSsel_Click(); };
    lstMSS.on_double_click = [this] { cmdMSSsel_Click(); };
    cmdMSSall.on_click = [this] { cmdMSSall_Click(); };
    Command1.on_click = [this] { hide_form(); };
    hide_form();
}

// Over a waiting preview the form is modal: a choice there ends its showing,
// and the printout runs once it is down.
void PX_StrSel::start_printout(PX_main::Integer choice)
{
    if (showing_modal()) {
        chosen_ = choice;
        hide_form();
        return;
    }
    print_catalogues(choice);
    // The form stays open after a printout, also when PRINT in its preview
    // took it down to choose again.
    if (std::exchange(reopen_after_printout_, false))
        bring_to_front();
}

void PX_StrSel::cmdMSSsel_Click()
{
    const int line = lstMSS.value();
    start_printout(static_cast<PX_main::Integer>(line < 0 ? 0 : line + 1));
}

void PX_StrSel::cmdMSSall_Click() { start_printout(0); }

std::optional<PX_main::Integer> PX_StrSel::choose_over_preview(PX_main::Integer shown_choice)
{
    // A window takes its modality when it is shown: the form, open since it
    // started the preview, goes down first.
    const bool was_open = is_shown();
    hide_form();
    lstMSS.set_value(shown_choice > 0 ? shown_choice - 1 : -1);
    chosen_.reset();
    show_modal();
    if (chosen_ && was_open)
        reopen_after_printout_ = true;
    return std::exchange(chosen_, std::nullopt);
}

PX_StrSel& selection_form()
{
    if (auto* f = dynamic_cast<PX_StrSel*>(registries.forms_registry[form_slot::PX_StrSel]))
        return *f;
    throw std::logic_error("the storage-file selection form is not in the forms registry");
}
