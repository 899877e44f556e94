#include "graph/store/store_messages.h"

#include "graph/state/mbx.h"
#include "graph/state/program_state.h"

void store_message(std::string_view text, int icon, std::string_view title)
{
    if (mbx* m = service_objects.message_box_service.get())
        m->message_box(text, mbx::vb_ok, icon, title);
}

std::int16_t store_question(std::string_view text, int buttons, int icon, std::string_view title)
{
    if (mbx* m = service_objects.message_box_service.get())
        return m->message_bx(text, buttons, icon, title);
    return mbx::CANCEL;
}

void report_file_fault(std::string_view what, const std::string& path, const std::string& problem,
                       std::string_view consequence)
{
    std::string text(what);
    text += " ";
    text += path;
    text += " ";
    text += problem;
    text += ".";
    if (!consequence.empty()) {
        text += "\n\n";
        text += consequence;
    }
    store_message(text, mbx::icon_critical, file_fault_title);
}
