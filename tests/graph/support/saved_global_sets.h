// The program's global sets as a test found them, put back when the saved
// copy goes, so that tests sharing one program find it as start-up left it.
#pragma once

#include "graph/plot/evaluator.h"
#include "graph/state/program_state.h"

#include <string>

class saved_global_sets {
public:
    saved_global_sets();
    ~saved_global_sets();
    saved_global_sets(const saved_global_sets&) = delete;
    saved_global_sets& operator=(const saved_global_sets&) = delete;

private:
    PX_main::function_settings_t function_settings_;
    PX_main::drawing_options_t drawing_options_;
    PX_main::plot_state_t plot_state_;
    PX_main::view_settings_t view_settings_;
    PX_main::status_flags_t status_flags_;
    PX_main::surface_view_t surface_view_;
    PX_main::tables_t tables_;
    PX_main::math_constants_t math_constants_;
    PX_main::registries_t registries_;
    std::string message_title_;
    PX_eval::plot_variables_t plot_variables_;
};
