// The program as it stands after start-up, made once per test run in a fresh
// data folder and taken down before the application ends.
#pragma once

#include "graph/state/program_state.h"

#include <array>
#include <string>
#include <vector>

class PX_mdi;

// The started main window (MDIForm_Load has run).
PX_mdi& started_program();
// The registry folder the program started with, the surface-plot library
// registered in it.
std::string started_program_registry();

// The global sets as start-up left them, before any test changed them.
struct startup_state {
    PX_main::function_settings_t function_settings;
    PX_main::drawing_options_t drawing_options;
    PX_main::plot_state_t plot_state;
    PX_main::view_settings_t view_settings;
    PX_main::status_flags_t status_flags;
    PX_main::math_constants_t math_constants;
    PX_main::tables_t tables;
    PX_main::surface_view_t surface_view;
    // Items 1-6 of the store button's menu, enabled or not.
    std::array<bool, 6> store_menu_enabled{};
    // The entry form's first look.
    struct entry_form_t {
        int selected_tab = 0;
        bool tab_strip_visible = false;
        std::string tooltip_0;
        std::array<bool, 9> frame_visible{};
        std::array<int, 9> list_count{};
        std::string list_5_first, list_7_first;
        std::array<int, 3> surface_boxes{};
        std::array<bool, 3> surface_labels_visible{};
        std::array<bool, 12> corner_buttons_visible{};
    } entry_form;
    // Where the keyboard was once the main window was up.
    struct keyboard_t {
        bool window_took = false; // the main window holds the window system's keyboard
        std::string control;      // the control with it, by object name
        int caret = -1;
        bool selected = false;
    } keyboard;
};
const startup_state& state_after_startup();
