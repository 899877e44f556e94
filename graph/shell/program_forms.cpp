#include "graph/shell/program_forms.h"

#include "graph/help/PX_about.h"
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_persp.h"
#include "graph/store/PX_Conf_Del.h"
#include "graph/store/PX_Str_Nme.h"
#include "graph/store/PX_StrSel.h"
#include "graph/store/PX_cat.h"
#include "graph/store/PX_print.h"
#include "graph/store/PX_print_pv.h"
#include "graph/surface_host/PX_surf_plot.h"
#include "graph/surface_host/surface_setup.h"

#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

#include <QMdiArea>

namespace PX_main {

program_forms_t make_program_forms(QMdiArea* mdi_area)
{
    program_forms_t p;
    p.PX_graph = std::make_unique<PX_graph>();
    // The entry form is taller than the screen (its picture keeps the page's
    // proportions): its window scrolls to bring every row of the drawing on screen.
    p.PX_graph->set_mdi_area(mdi_area, true);
    p.PX_cat = std::make_unique<PX_cat>(mdi_area);
    p.PX_cat->hide_form();
    p.PX_Conf_Del = std::make_unique<PX_Conf_Del>();
    p.PX_Str_Nme = std::make_unique<PX_Str_Nme>();
    p.PX_StrSel = std::make_unique<PX_StrSel>();
    p.PX_persp = std::make_unique<PX_persp>();
    p.PX_persp->set_mdi_area(mdi_area);
    p.PX_persp->hide_form();
    // Loading the surface form creates the surface-plot control.
    p.PX_surf_plot = std::make_unique<PX_surf_plot>(mdi_area, print_request);
    p.PX_surf_setup = std::make_unique<PX_surf_setup>(mdi_area);
    p.PX_about = std::make_unique<PX_about>();
    p.PX_print_pv = std::make_unique<PX_print_pv>();
    return p;
}

} // namespace PX_main
