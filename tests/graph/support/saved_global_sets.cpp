/*
 * Copies the program's global sets into members when constructed and assigns them back when
 * destroyed, so whatever changed in between is undone at the end of the object's life.
 */
#include "graph/support/saved_global_sets.h"

saved_global_sets::saved_global_sets()
    : function_settings_(::function_settings),
      drawing_options_(::drawing_options),
      plot_state_(::plot_state),
      view_settings_(::view_settings),
      status_flags_(::status_flags),
      surface_view_(::surface_view),
      tables_(::tables),
      math_constants_(::math_constants),
      registries_(::registries),
      message_title_(service_objects.message_title),
      plot_variables_(PX_eval::plot_variables)
{
}

saved_global_sets::~saved_global_sets()
{
    ::function_settings = function_settings_;
    ::drawing_options = drawing_options_;
    ::plot_state = plot_state_;
    ::view_settings = view_settings_;
    ::status_flags = status_flags_;
    ::surface_view = surface_view_;
    ::tables = tables_;
    ::math_constants = math_constants_;
    ::registries = registries_;
    // Of service_objects only the title is kept; a change to its message-box members outlives this
    // object.
    service_objects.message_title = message_title_;
    PX_eval::plot_variables = plot_variables_;
}
