#include "graph/help/help_commands.h"

// The help viewer and the About box are still to come.
void show_help_contents() {}
void show_help_index() {}
void show_help_search() {}
void show_about() {}
