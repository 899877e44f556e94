// The common dialog control: the open-file dialog with its title, initial
// folder, flags, filter and default extension. A cancelled dialog raises the
// cancel error when cancel_error is set, else leaves file_name empty.
#pragma once

#include "platform/forms/control.h"

#include <cstdint>
#include <string>

namespace forms {

// Flags of the open-file dialog, combinable.
enum FileDialogFlags : std::int32_t {
    ofn_read_only = 1,
    ofn_overwrite_prompt = 2,
    ofn_hide_read_only = 4,
    ofn_no_change_dir = 8,
    ofn_path_must_exist = 2048,
    ofn_file_must_exist = 4096,
};

class CommonDialog : public Control {
public:
    CommonDialog(QWidget* parent, std::string name);

    std::string dialog_title;
    std::string init_dir;
    std::int32_t flags = 0;
    // "Description (*.ext)|*.ext|..." pairs.
    std::string filter;
    // Given to a typed name that has no extension ("pwz", without the point).
    std::string default_ext;
    std::string file_name;
    bool cancel_error = true;

    // Shows the open-file dialog (Qt's own, so tests can answer it). The
    // typed text is one name, double quotes and all. With the path-must-exist
    // flag a name in a folder that does not exist is refused with a message
    // and the dialog stays open.
    void show_open();
};

// Turns "PWZ Files (*.pwz)|*.pwz|" into Qt's "PWZ Files (*.pwz)".
std::string qt_filter(const std::string& filter);

} // namespace forms
