// The help menu's commands: contents, index and search of the help file, and the About box.
#pragma once

void show_help_contents();
void show_help_index();
void show_help_search();
void show_about();
