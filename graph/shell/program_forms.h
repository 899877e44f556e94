// The program's forms, made once at start-up and kept for the whole run; the
// forms registry points into them.
#pragma once

#include "platform/forms/form.h"

#include <memory>

class QMdiArea;

namespace PX_main {

struct program_forms_t {
    std::unique_ptr<forms::Form> PX_graph;
    std::unique_ptr<forms::Form> PX_cat;
    std::unique_ptr<forms::Form> PX_Conf_Del;
    std::unique_ptr<forms::Form> PX_Str_Nme;
    std::unique_ptr<forms::Form> PX_StrSel;
    std::unique_ptr<forms::Form> PX_persp;
    std::unique_ptr<forms::Form> PX_surf_plot;
    std::unique_ptr<forms::Form> PX_surf_setup;
    std::unique_ptr<forms::Form> PX_about;
    std::unique_ptr<forms::Form> PX_print_pv;
};

// Makes every form; the child forms go into the main window's MDI area.
program_forms_t make_program_forms(QMdiArea* mdi_area);

} // namespace PX_main
