/*
 * Asks for the name under which a function is stored. STORE checks the entry and closes the form
 * only when the name is accepted, putting it in function_settings.function_name. CANCEL and the
 * window's close button leave that name untouched and set status_flags.cancelled to True, which
 * tells the two outcomes apart.
 */
#include "graph/store/PX_Str_Nme.h"

#include "graph/state/mbx.h"
#include "graph/state/program_state.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_text.h"
#include "platform/forms/screen.h"

#include <stdexcept>

PX_Str_Nme::PX_Str_Nme()
    : forms::Form("PX_Str_Nme"),
      Label1(add<forms::Label>(this, "Label1")),
      Text1(add<forms::TextBox>(this, "Text1")),
      Command1(add<forms::CommandButton>(this, "Command1")),
      Command2(add<forms::CommandButton>(this, "Command2")),
      keys_(*this, &Command1, &Command2, &Text1)
{
    set_caption("STORED FUNCTION NAME");
    set_width(5400);
    set_height(2880);
    Label1.set_alignment_centre(true);
    Label1.set_word_wrap(true);
    Label1.set_font_size(9.75);
    Label1.set_font_bold(true);
    Label1.move(120, 120, 5040, 1000);
    Text1.set_font_size(12);
    Text1.move(240, 1200, 4800, 420);
    Command1.set_text("STORE");
    Command1.move(840, 1800, 1500, 420);
    Command2.set_text("CANCEL");
    Command2.move(3000, 1800, 1500, 420);
    Command1.on_click = [this] { Command1_Click(); };
    Command2.on_click = [this] { Command2_Click(); };
    hide_form();
}

void PX_Str_Nme::Command1_Click()
{
    // Cleared before the checks, so it is False even while a refused name keeps the form open;
    // leaving by CANCEL or the close button then sets it to True.
    status_flags.cancelled = PX_main::False;
    const std::string name = Text1.text();
    // Counted with character_count rather than name.size(), since one character can take several
    // bytes in UTF-8.
    const std::size_t length = character_count(name);
    // The code page is tested only for a length within 1 to 40, so a name that is too long gets
    // the length message alone and never two messages.
    if (length >= 1 && length <= 40 && !fits_code_page(name)) {
        // A storage file keeps one byte per character; anything else would be kept as "?".
        store_message("The name holds characters that a storage file cannot keep (it keeps the characters of the "
                      "Windows-1252 code page only).",
                      mbx::icon_information, service_objects.message_title);
        // The form stays up with the entry as typed, so it can be corrected.
        return;
    }
    if (length >= 1 && length <= 40) {
        // The limit was applied to the text as typed, with its outer blanks; the trimming comes
        // after it.
        function_settings.function_name = trim_blanks(name);
        forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
        hide_form();
        return;
    }
    // Reached with an empty entry as well as with 41 characters or more.
    store_message("The name must have 40 or less characters.", mbx::icon_information, service_objects.message_title);
}

void PX_Str_Nme::Command2_Click()
{
    status_flags.cancelled = PX_main::True;
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
    hide_form();
}

void PX_Str_Nme::on_close_button()
{
    status_flags.cancelled = PX_main::True;
    forms::Screen::set_mouse_pointer(forms::MousePointer::Default);
}

PX_Str_Nme& name_prompt_form()
{
    if (auto* f = dynamic_cast<PX_Str_Nme*>(registries.forms_registry[form_slot::PX_Str_Nme]))
        return *f;
    throw std::logic_error("the name prompt form is not in the forms registry");
}
