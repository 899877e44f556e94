// Start-up and exit of graph: init_program gives every program-wide default,
// builds the registries and lays out the forms; exit_program ends the run.
#pragma once

class PX_mdi;

namespace PX_main {

// Called once by the main window's load handler.
void init_program(PX_mdi& main_window);
// Releases the shared objects and ends the program.
void exit_program();
// True once exit_program has asked the program to end.
bool exit_requested();

// Two of init_program's steps, also for whoever needs the program's numbers
// and tables without a whole start-up: the constants and drawing defaults,
// and the colour, name and label tables.
void set_numbers();
void set_tables();

} // namespace PX_main
