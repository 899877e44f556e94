#include "graph/store/PX_StrSel.h"

#include "graph/state/program_state.h"
#include "graph/store/PX_print.h"

#include <stdexcept>

PX_StrSel::PX_StrSel()
    : forms::Form("PX_StrSel"),
      lblMSS1(add<forms::Label>(this, "lblMSS1")),
      lstMSS(add<forms::ListBox>(this, "lstMSS")),
      cmdMSSsel(add<forms::CommandButton>(this, "cmdMSSsel")),
      cmdMSSall(add<forms::CommandButton>(this, "cmdMSSall")),
      Command1(add<forms::CommandButton>(this, "Command1"))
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

namespace {

// Shown over the modal preview, the form is modal itself; a choice there
// ends its showing before the printout runs.
void start_printout(PX_StrSel& f, PX_main::Integer choice)
{
    print_settings.catalogue_choice = choice;
    if (f.showing_modal())
        f.hide_form();
    print_catalogues(choice);
}

} // namespace

void PX_StrSel::cmdMSSsel_Click()
{
    const int line = lstMSS.value();
    start_printout(*this, static_cast<PX_main::Integer>(line < 0 ? 0 : line + 1));
}

void PX_StrSel::cmdMSSall_Click() { start_printout(*this, 0); }

PX_StrSel& selection_form()
{
    if (auto* f = dynamic_cast<PX_StrSel*>(registries.forms_registry[form_slot::PX_StrSel]))
        return *f;
    throw std::logic_error("the storage-file selection form is not in the forms registry");
}
