/*
 * Runs the open-file dialog in a loop until the store accepts the chosen file or the user cancels.
 * Both commands set up the same dialog control through prepare and ask through choose.
 */
#include "graph/shell/storage_file_commands.h"

#include "graph/state/program_state.h"
#include "graph/store/PX_store.h"
#include "platform/forms/common_dialog.h"
#include "platform/runtime/runtime_error.h"

namespace {

constexpr const char* storage_filter = "PWZ Files (*.pwz)|*.pwz|";

forms::CommonDialog* prepare(const char* title, std::int32_t flags)
{
    auto* cdc1 = dynamic_cast<forms::CommonDialog*>(registries.control_registry[control_slot::cdc1]);
    if (!cdc1)
        return nullptr;
    cdc1->dialog_title = title;
    cdc1->init_dir = storage_state.program_folder;
    cdc1->flags = flags;
    cdc1->filter = storage_filter;
    cdc1->default_ext = "pwz";
    // Cancel has to arrive as a RuntimeError, because that is what choose catches to end the
    // command.
    cdc1->cancel_error = true;
    return cdc1;
}

// Shows the dialog; false when it was cancelled or failed, which ends the
// command without a word.
bool choose(forms::CommonDialog& cdc1)
{
    try {
        cdc1.show_open();
    } catch (const runtime::RuntimeError&) {
        return false;
    }
    return !cdc1.file_name.empty();
}

} // namespace

void select_storage_file()
{
    forms::CommonDialog* cdc1 = prepare("SELECT/CREATE A STORAGE FILE", 2060);
    if (!cdc1)
        return;
    bool accepted = false;
    do {
        if (!choose(*cdc1))
            return;
        // The graph type is held across the call and put back whether the file is accepted or
        // refused.
        const PX_main::Integer kind = function_settings.graph_type;
        accepted = use_storage_file(cdc1->file_name);
        function_settings.graph_type = kind;
    } while (!accepted);
    // Reached only with an accepted file; a cancel leaves the link to the loaded record as it was.
    function_settings.from_store = PX_main::False;
    function_settings.record_number = 0;
}

void delete_storage_file()
{
    forms::CommonDialog* cdc1 = prepare("DELETE A CATALOGUE FILE", 6156);
    if (!cdc1)
        return;
    bool removed = false;
    do {
        if (!choose(*cdc1))
            return;
        removed = remove_storage_file(cdc1->file_name);
    } while (!removed);
}
