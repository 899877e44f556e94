/*
 * Asks whether a stored function is to be deleted and leaves the answer in status_flags.cancelled:
 * False after DELETE, True after CANCEL or the window's close button. Each of these ways out also
 * puts the mouse pointer back to its default. The form is built once, hidden, and reached through
 * its slot in the forms registry.
 */
#include "graph/store/PX_Conf_Del.h"

#include "graph/state/program_state.h"
#include "platform/forms/screen.h"

#include <stdexcept>

PX_Conf_Del::PX_Conf_Del()
    : forms::Form("PX_Conf_Del"),
      Label1(add<forms::Label>(this, "Label1")),
      Label2(add<forms::Label>(this, "Label2")),
      Command1(add<forms::CommandButton>(this, "Command1")),
      Command2(add<forms::CommandButton>(this, "Command2")),
      keys_(*this, &Command1, &Command2, &Command1)
{
    set_caption("DELETE SAVED FUNCTION");
    set_width(4680);
    set_height(2640);
    Label1.set_font_size(12);
    Label1.set_word_wrap(true);
    Label1.move(120, 120, 4320, 900);
    Label2.set_alignment_centre(true);
    Label2.set_word_wrap(true);
    Label2.set_font_size(9.75);
    Label2.set_font_bold(true);
    Label2.set_text("Click DELETE to remove this function or CANCEL to leave it.");
    Label2.move(120, 1080, 4320, 600);
    Command1.set_text("DELETE");
    Command1.move(600, 1800, 1400, 420);
    Command2.set_text("CANCEL");
    Command2.move(2560, 1800, 1400, 420);
    // The handlers capture this, so they are valid only as long as the form itself lives.
    Command1.on_click = [this] { Command1_Click(); };
    Command2.on_click = [this] { Command2_Click(); };
    hide_form();
}

void PX_Conf_Del::Command1_Click()
{
    status_flags.cancelled = PX_main::False;
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
    hide_form();
}

void PX_Conf_Del::Command2_Click()
{
    status_flags.cancelled = PX_main::True;
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
    hide_form();
}

// Closing the window counts as CANCEL; without this the flag would keep whatever value an earlier
// dialog left in it.
void PX_Conf_Del::on_close_button()
{
    status_flags.cancelled = PX_main::True;
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
}

PX_Conf_Del& delete_confirmation_form()
{
    // The cast yields null both for an empty slot and for a form of another type, so either case
    // ends in the exception.
    if (auto* f = dynamic_cast<PX_Conf_Del*>(registries.forms_registry[form_slot::PX_Conf_Del]))
        return *f;
    throw std::logic_error("the delete confirmation form is not in the forms registry");
}
