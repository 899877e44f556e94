// What the run time keeps for the whole application: its help file and the
// folder the executable lies in.
#pragma once

#include <string>

namespace forms {

struct App {
    // The help file opened for context help.
    static std::string help_file;
    // The executable's folder, without a trailing separator.
    static std::string path();
};

} // namespace forms
