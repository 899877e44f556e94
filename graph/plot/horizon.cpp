#include "graph/plot/horizon.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/state/program_state.h"
#include "platform/forms/picture_box.h"
#include "platform/runtime/integer_conversion.h"

#include <cmath>

namespace PX_3D {

namespace {

using PX_2D::pen_x;
using PX_2D::pen_y;

// The column of a picture x: nearest, halves to even. -1 when the horizon
// has no such column, so a point off the array is neither tested nor stored.
inline int column_of(double x)
{
    const double c = runtime::round_half_even(x);
    return c >= 0 && c < static_cast<double>(horizon[horizon_upper].size()) ? static_cast<int>(c) : -1;
}

} // namespace

void reset_horizon()
{
    const std::size_t columns = static_cast<std::size_t>(view_settings.picture_extent) + 1;
    horizon[horizon_upper].assign(columns, math_constants.tiny);
    horizon[horizon_lower].assign(columns, math_constants.huge);
}

bool point_visible(double sx, double sy)
{
    const double last = sx + column_step;
    for (double i = sx; i <= last; i += 1) {
        const int c = column_of(i);
        if (c < 0)
            continue;
        if (horizon[horizon_lower][c] < sy && sy < horizon[horizon_upper][c])
            return false;
    }
    return true;
}

void horizon_draw_to(std::int16_t sx, std::int16_t sy)
{
    const auto& v = view_settings;
    // Integer plus Single: the picture position is a Single.
    const float X = sx + v.viewport_centre_x;
    const float Y = sy + v.viewport_centre_y;
    horizon_draw_at(X, Y);
}

void horizon_draw_at(double X, double Y)
{
    const auto& v = view_settings;
    if (X >= v.viewport_left && X <= v.viewport_right && Y >= v.viewport_top && Y <= v.viewport_bottom) {
        if (point_visible(X, Y)) {
            const int c = column_of(X);
            int written = -1;
            if (c >= 0) {
                if (Y > horizon[horizon_upper][c]) {
                    horizon[horizon_upper][c] = static_cast<float>(Y);
                    written = horizon_upper;
                }
                if (Y < horizon[horizon_lower][c]) {
                    horizon[horizon_lower][c] = static_cast<float>(Y);
                    written = horizon_lower;
                }
            }
            if (status_flags.pen_hidden) {
                // Start the polyline again here rather than joining it to the
                // hidden point before; from the horizon edge this column holds.
                status_flags.pen_hidden = PX_main::False;
                pen_x = X;
                pen_y = c >= 0 ? horizon[written < 0 ? horizon_upper : written][c] : Y;
            }
            if (forms::PictureBox* picture = plot_skeleton::drawing_picture())
                picture->line(pen_x, pen_y, X, Y, static_cast<std::int32_t>(PX_2D::pen_colour));
            plot_skeleton::count_drawn_point();
        } else {
            status_flags.pen_hidden = PX_main::True;
        }
    }
    pen_x = X;
    pen_y = Y;
}

} // namespace PX_3D
