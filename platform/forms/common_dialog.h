// The common dialog control: the open-file dialog with its title, initial
// folder, flags, filter and default extension, and the colour and font
// dialogs, whose choices stay as the next showing's start. A cancelled dialog
// raises the cancel error when cancel_error is set; otherwise an open-file
// dialog leaves file_name empty and the others keep their values.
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

// Flags of the colour dialog.
enum ColorDialogFlags : std::int32_t {
    cc_rgb_init = 1,  // start from the dialog's colour
    cc_full_open = 2, // with the custom-colour part open
};

// Flags of the font dialog.
enum FontDialogFlags : std::int32_t {
    cf_screen_fonts = 1,
    cf_printer_fonts = 2,
    cf_scalable_only = 0x20000,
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

    // The colour, packed red + 256 green + 65536 blue.
    std::int32_t color = 0;
    // Shows the colour dialog; on OK color holds the choice. False when it
    // was cancelled (and cancel_error is not set).
    bool show_color();

    std::string font_name;
    double font_size = 0;
    bool font_bold = false;
    bool font_italic = false;
    // Shows the font dialog, starting from the font fields; on OK they hold
    // the choice. With cf_scalable_only it lists scalable faces only. False
    // when it was cancelled (and cancel_error is not set).
    bool show_font();
};

// Turns "PWZ Files (*.pwz)|*.pwz|" into Qt's "PWZ Files (*.pwz)".
std::string qt_filter(const std::string& filter);

} // namespace forms
