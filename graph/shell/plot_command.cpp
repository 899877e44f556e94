/*
 * Turns the current graph settings into a drawing. The command picks the picture share and the
 * stereo path from the graph kind, and each pass then resets the status flags, reads the entry
 * form, clears the picture or adds to it, and calls the plotter for the kind. The steps pass no
 * results to each other: they share function_settings, view_settings and status_flags, and a step
 * that fails sets cancelled, which the pass tests before going on. The share must be stored before
 * the viewport is computed from it.
 */
#include "graph/shell/plot_command.h"

#include "graph/plot/plotters.h"
#include "graph/shell/PX_graph.h"
#include "graph/shell/entry_validation.h"
#include "graph/state/mbx.h"
#include "graph/state/program_state.h"
#include "graph/shell/stereo_passes.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/screen.h"
#include "platform/runtime/integer_conversion.h"

#include <string>

namespace {

using PX_main::True;

// Stops the pass only indirectly: it sets cancelled, and plot_one returns at its next test of that
// flag.
void function_error(std::string_view text, int icon)
{
    service_objects.message_box_service->message_box(text, mbx::vb_ok, icon, "FUNCTION ERROR");
    status_flags.cancelled = True;
}

// The plotter of each graph kind, in kind order.
using plotter = void (*)();
// Indexed directly by graph_type, so a new or moved kind needs its plotter at the same position
// here.
constexpr std::array<plotter, PX_graph::frame_count> plotters = {
    plot_z_of_xy,          plot_parametric_surface,  plot_space_line, plot_spherical_surface,
    plot_cylindrical_line, plot_cylindrical_surface, plot_y_of_x,     plot_polar_2d,
    plot_parametric_2d,
};

void blank_record_labels()
{
    auto* g = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    const int kind = function_settings.graph_type;
    if (!g || kind < 0 || kind >= PX_graph::frame_count)
        return;
    g->Label5[static_cast<std::size_t>(kind)]->set_text("");
    g->Label6[static_cast<std::size_t>(kind)]->set_text("");
}

// While a plot draws, the picture shows at most at screen rate; whatever the
// last frame missed shows when the command ends, however it ends.
class shows_the_picture_at_the_end {
public:
    shows_the_picture_at_the_end() = default;
    ~shows_the_picture_at_the_end()
    {
        if (forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1])
            pic->refresh();
    }
    shows_the_picture_at_the_end(const shows_the_picture_at_the_end&) = delete;
    shows_the_picture_at_the_end& operator=(const shows_the_picture_at_the_end&) = delete;
};

} // namespace

void plot_graph()
{
    // The pointer comes back however the command ends, a throw included.
    forms::HourglassPointer hourglass;
    // Declared after the hourglass and so destroyed before it: the last refresh still runs under
    // the busy pointer.
    const shows_the_picture_at_the_end shown;
    if (surface_view.surface_mode == 1) {
        send_function_to_control(surface_view.surface_kind);
        return;
    }
    const int kind = function_settings.graph_type;
    // Both range tests rely on the 3D kinds, and then the 2D kinds, having consecutive numbers. A
    // kind outside both ranges draws nothing, as does a 3D kind with a stereo_type other than 1 to
    // 3.
    if (kind >= PX_main::z_of_xy && kind <= PX_main::cylindrical_surface) {
        switch (drawing_options.stereo_type) {
        case 1:
            view_settings.plot_fraction = 0.95f;
            set_viewport(0, 0);
            plot_one();
            break;
        case 2:
            view_settings.plot_fraction = 0.95f;
            plot_stereo_pair();
            break;
        case 3:
            view_settings.plot_fraction = 0.95f;
            plot_anaglyph();
            break;
        default: break;
        }
    } else if (kind >= PX_main::y_of_x && kind <= PX_main::parametric_2d) {
        // The 2D kinds have no stereo road.
        view_settings.plot_fraction = 0.8f;
        set_viewport(0, 0);
        plot_one();
    }
}

void plot_one()
{
    // Cleared first, because a flag left over from an earlier refused plot would end this pass at
    // the first test.
    status_flags.cancelled = PX_main::False;
    status_flags.eval_error = PX_main::False;
    status_flags.pen_hidden = PX_main::False;
    // A function just loaded keeps its record labels through this pass.
    if (function_settings.from_store)
        function_settings.from_store = PX_main::False;
    else
        blank_record_labels();

    if (drawing_options.superimpose_on && function_settings.graph_type != function_settings.plotted_type)
        function_error("You can't superimpose different TYPES of function.", mbx::icon_critical);
    // Returns before the entry is read, so a refused superimposition leaves both the settings and
    // the picture as they were.
    if (status_flags.cancelled)
        return;

    // A fault here is not acted on until after the clearing below.
    read_entry();

    const bool over_the_display = drawing_options.superimpose_on || plot_state.stereo_pass > 1 ||
                                  plot_state.anaglyph_pass > 1;
    if (over_the_display) {
        // With max_graphs at 4 and graph_count already 4, the pass is refused and the existing
        // picture stays.
        if (plot_state.graph_count == drawing_options.max_graphs)
            function_error("You can only superimpose " + std::to_string(drawing_options.max_graphs) + " functions.",
                           mbx::icon_information);
    } else {
        // A fresh drawing: the picture is cleared even when the entry failed.
        clear_picture();
    }
    if (status_flags.cancelled)
        return;

    const int kind = function_settings.graph_type;
    if (kind >= 0 && kind < PX_graph::frame_count)
        plotters[static_cast<std::size_t>(kind)]();
    // The next superimposition test compares against this kind, drawn or not.
    function_settings.plotted_type = function_settings.graph_type;
}

void set_viewport(std::int16_t mode, std::int16_t side)
{
    using PX_main::Single;
    const double extent = view_settings.picture_extent;
    const Single f = view_settings.plot_fraction;
    if (mode == 0) {
        view_settings.viewport_centre_x = static_cast<Single>(extent / 2);
        view_settings.viewport_centre_y = static_cast<Single>(extent / 2);
        view_settings.viewport_size = runtime::to_integer(extent * f);
        // The margin on each side. With extent 1000 and f 0.5 the size is 500 and m is 250, so the
        // square runs from 250 to 750 both ways.
        const Single m = static_cast<Single>((1 - f) * extent / 2);
        view_settings.viewport_left = m;
        view_settings.viewport_right = m + view_settings.viewport_size;
        view_settings.viewport_top = m;
        view_settings.viewport_bottom = m + view_settings.viewport_size;
    } else if (mode == 1) {
        // The centre belongs to the stereo pair, which sets it per eye.
        view_settings.viewport_size = runtime::to_integer(extent * f / 2);
        const Single m = static_cast<Single>((1 - f) * extent / 4);
        const Single a = static_cast<Single>((2 - f) * extent / 4);
        // Moves the square one half-picture to the right for side 1. With extent 1000 and f 0.5,
        // size is 250, m 125 and a 375: side 0 spans 125 to 375, side 1 spans 625 to 875, and both
        // run from 375 to 625 vertically.
        const Single shift = (2 * m + view_settings.viewport_size) * side;
        view_settings.viewport_left = m + shift;
        view_settings.viewport_right = m + view_settings.viewport_size + shift;
        view_settings.viewport_top = a;
        view_settings.viewport_bottom = a + view_settings.viewport_size;
    }
}

// Does nothing while no picture is registered. It is also handed to the store view as one of its
// steps.
void clear_picture()
{
    if (forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1])
        pic->clear_picture();
}
