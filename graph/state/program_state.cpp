/*
 * Holds the one instance of each global set that the rest of the program reads and writes, plus
 * the fixed texts of the graph kinds.
 */
#include "graph/state/program_state.h"

#include "graph/state/mbx.h"
#include "graph/state/MsgBx.h"
#include "graph/state/mesage_box.h"

namespace PX_main {

// The order follows graph_kind, so a kind's value is its index: y_of_x is 6 and finds "2D, y =
// f(x)".
const std::array<const char*, 9> graph_type_name_texts = {
    "3D, z = f(x,y)",
    "3D, Parametric surface, x/y/z = f(u,v)",
    "3D, Parametric line. x/y/z = f(t)",
    "3D, Polar, r = f(a,b)",
    "3D, Polar parametric, r/a/z = f(t)",
    "3D, Polar, z = f(r,a)",
    "2D, y = f(x)",
    "2D, Polar, r = f(a)",
    "2D, Parametric line, x/y = f(t)",
};

// Defaulted here, not in the header, because the unique_ptr members need mbx, MsgBx and mesage_box
// as complete types, which the header only forward-declares.
service_objects_t::service_objects_t() = default;
service_objects_t::~service_objects_t() = default;

} // namespace PX_main

PX_main::function_settings_t function_settings;
PX_main::drawing_options_t drawing_options;
PX_main::plot_state_t plot_state;
PX_main::view_settings_t view_settings;
PX_main::status_flags_t status_flags;
PX_main::service_objects_t service_objects;
PX_main::math_constants_t math_constants;
PX_main::about_texts_t about_texts;
PX_main::storage_state_t storage_state;
PX_main::print_settings_t print_settings;
PX_main::surface_view_t surface_view;
PX_main::tables_t tables;
PX_main::registries_t registries;
