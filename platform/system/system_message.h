// The system's own message box: a caption, a text, an OK button and the icon
// its style names (16 stop, 32 question, 48 exclamation, 64 information),
// modal, with no owner window. Tests answer it through the modal hook.
#pragma once

#include <string_view>

// Shows the box and returns 1 (OK) once the user has closed it.
int show_system_message(std::string_view text, std::string_view caption, int style);
