/*
 * Places world points on the picture and joins them with segments, and holds the steps a 3D
 * plotter runs before and after its loop. Both draw steps go through place_point and then treat
 * eval_error as a mark that suppresses one segment. The pen position is the one the 2D code uses,
 * so a plotter has to set it before its first segment.
 */
#include "graph/plot/plot_3d_steps.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/program_state.h"
#include "platform/forms/drawing_surface.h"
#include "platform/forms/picture_box.h"
#include "platform/runtime/checked_arithmetic.h"
#include "platform/runtime/integer_conversion.h"

namespace PX_3D {

using PX_2D::pen_x;
using PX_2D::pen_y;

void place_point(double x, double y, double z, int xy_mode, double& sx, double& sy)
{
    const double nx = runtime::to_integer(normalise_x(x, xy_mode));
    const double ny = runtime::to_integer(normalise_y(y, xy_mode));
    const double nz = normalise_z(z, 1);
    double px, py;
    project_point(nx, ny, nz, px, py);
    sx = px + view_settings.viewport_centre_x;
    sy = py + view_settings.viewport_centre_y;
}

bool inside_viewport(double x, double y)
{
    const auto& v = view_settings;
    return x >= v.viewport_left && x <= v.viewport_right && y >= v.viewport_top && y <= v.viewport_bottom;
}

namespace {
inline void line_from_pen(double sx, double sy)
{
    if (forms::PictureBox* picture = plot_skeleton::drawing_picture())
        picture->line(pen_x, pen_y, sx, sy, static_cast<std::int32_t>(PX_2D::pen_colour));
    // Counted even when there is no picture to draw on.
    plot_skeleton::count_drawn_point();
}
} // namespace

void draw_to_3d(double x, double y, double z)
{
    double sx, sy;
    place_point(x, y, z, 0, sx, sy);
    if (inside_viewport(sx, sy)) {
        // Only a point inside the viewport clears the mark. After a failure outside, it stays set
        // until the curve comes back in, and that first inside point is the one left unjoined.
        if (status_flags.eval_error)
            status_flags.eval_error = PX_main::False;
        else
            line_from_pen(sx, sy);
    }
    pen_x = sx;
    pen_y = sy;
}

void draw_to_3d_pen(double x, double y, double z, int mode)
{
    double sx, sy;
    place_point(x, y, runtime::checked_quotient(z, view_settings.z_divisor), mode, sx, sy);
    if (inside_viewport(sx, sy)) {
        if (status_flags.eval_error) {
            status_flags.eval_error = PX_main::False;
        } else if (PX_2D::pen_down) {
            line_from_pen(sx, sy);
        } else {
            // Nothing is drawn for this point, yet it counts as drawn; the next one inside is
            // joined to it.
            PX_2D::pen_down = PX_main::True;
            plot_skeleton::count_drawn_point();
        }
    }
    pen_x = sx;
    pen_y = sy;
}

bool second_eye() { return plot_state.stereo_pass == 2 || plot_state.anaglyph_pass == 2; }

void first_graph_axes(bool hide_pen)
{
    // The colour comes before the axes test, so a plot without axes still gets it.
    plot_skeleton::first_graph_colour();
    if (drawing_options.axes_option == 2)
        return;
    auto& f = function_settings;
    plot_skeleton::guarded_step(
        [&] { PX_main::draw_axes(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end); }, hide_pen);
}

void take_pass_pen()
{
    if (plot_state.anaglyph_pass > 0)
        PX_2D::pen_colour = plot_state.pass_colour;
    plot_skeleton::set_picture_draw_mode(plot_state.draw_mode);
}

void draw_3d_scales(bool hide_pen)
{
    if (drawing_options.axes_option != 1)
        return;
    auto& f = function_settings;
    plot_skeleton::guarded_step(
        [&] {
            PX_main::draw_scales(f.range_x.start, f.range_x.end, f.range_y.start, f.range_y.end, f.range_z.start,
                                 f.range_z.end);
        },
        hide_pen);
}

share_progress::share_progress(double share, std::int32_t points)
{
    const double top = plot_state.progress_max;
    // Measures the whole job in plot passes plus one pre-pass. With share 0.49, one extra pass and
    // a bar of 100, passes is 1.51: the pre-pass fills 32.5 and each plot 33.8, so base is 32.5
    // for pass 0 and 66.2 for pass 1, which ends at 100.
    const double passes = (1 - share) * plot_state.extra_passes + 1;
    prepass_increment = share * top / passes / points;
    increment = (1 - share) * top / passes / points;
    base = (share + (1 - share) * plot_state.pass_index) * top / passes;
}

copy_pen_at_exit::~copy_pen_at_exit() { plot_skeleton::set_picture_draw_mode(forms::mode_copy_pen); }

} // namespace PX_3D
