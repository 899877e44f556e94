/*
 * Shows the store's messages and questions through the shared message box service and words its
 * file faults. Damaged records are reported through report_file_fault, which builds its text with
 * file_fault_text and shows it with store_message, so these faults share one form and title.
 */
#include "graph/store/store_messages.h"

#include "graph/state/mbx.h"
#include "graph/state/program_state.h"

// Without a message box service the text is dropped, and the caller is not told.
void store_message(std::string_view text, int icon, std::string_view title)
{
    if (mbx* m = service_objects.message_box_service.get())
        m->message_box(text, mbx::vb_ok, icon, title);
}

std::int16_t store_question(std::string_view text, int buttons, int icon, std::string_view title)
{
    if (mbx* m = service_objects.message_box_service.get())
        return m->message_bx(text, buttons, icon, title);
    // CANCEL is neither OK nor YES, so a caller that deletes or overwrites only on those answers
    // does neither when nobody could be asked.
    return mbx::CANCEL;
}

// The problem is worded to follow the path and carries no full stop, as one is added here: "has no
// record 7" ends as "has no record 7."
std::string file_fault_text(std::string_view what, const std::string& path, const std::string& problem,
                            std::string_view consequence)
{
    std::string text(what);
    if (!path.empty()) {
        text += " ";
        text += path;
    }
    text += " ";
    text += problem;
    text += ".";
    if (!consequence.empty()) {
        text += "\n\n";
        text += consequence;
    }
    return text;
}

void report_file_fault(std::string_view what, const std::string& path, const std::string& problem,
                       std::string_view consequence)
{
    store_message(file_fault_text(what, path, problem, consequence), mbx::icon_critical, file_fault_title);
}

void report_damaged_records(const std::string& path, const std::vector<damaged_record>& damaged)
{
    // A long run of damage is named by its first few records.
    constexpr std::size_t named = 10;
    std::string problem = damaged.size() == 1 ? "holds a damaged record " : "holds damaged records ";
    for (std::size_t i = 0; i < damaged.size() && i < named; ++i) {
        if (i > 0)
            problem += ", ";
        problem += std::to_string(damaged[i].number) + " (" + damaged[i].fault + ")";
    }
    // With 12 damaged records, ten are named and " and 2 more" follows; the test also keeps the
    // unsigned subtraction from wrapping.
    if (damaged.size() > named)
        problem += " and " + std::to_string(damaged.size() - named) + " more";
    report_file_fault("The storage file", path, problem,
                      damaged.size() == 1
                          ? "It is left out of the catalogue and never saved over; the other functions can be used."
                          : "They are left out of the catalogue and never saved over; the other functions can be "
                            "used.");
}
