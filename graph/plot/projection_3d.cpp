/*
 * Turns a world point of a 3D graph into picture offsets in three steps: each coordinate is scaled
 * by its own range, the result is rotated, then divided by its depth. Ranges, grid counts and view
 * coefficients come from the shared settings on each call, so view_matrix must be filled before
 * the first point is projected.
 */
#include "graph/plot/projection_3d.h"

#include "graph/state/program_state.h"
#include "platform/runtime/checked_arithmetic.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/runtime_error.h"

#include <cmath>

namespace PX_3D {

namespace {

inline double normalise(double v, int mode, float centre, float start, float end)
{
    // Only the value takes plot_factor; the centre is subtracted as it stands. With range -2 to 2,
    // centre 0 and mode 0, the value 1 gives a quarter of viewport_size.
    const double w = mode == 1 ? v * function_settings.plot_factor : v;
    return runtime::checked_quotient(view_settings.viewport_size * (w - centre),
                                     static_cast<double>(end) - static_cast<double>(start));
}

} // namespace

double normalise_x(double v, int mode)
{
    const auto& f = function_settings;
    return normalise(v, mode, f.range_mid_x, f.range_x.start, f.range_x.end);
}

double normalise_y(double v, int mode)
{
    const auto& f = function_settings;
    return normalise(v, mode, f.range_mid_y, f.range_y.start, f.range_y.end);
}

double normalise_z(double v, int mode)
{
    const auto& f = function_settings;
    return normalise(v, mode, f.range_mid_z, f.range_z.start, f.range_z.end);
}

double grid_x(int i)
{
    const auto& f = function_settings;
    const double start = f.range_x.start, end = f.range_x.end;
    // Range -2 to 2 with count_1 = 40 gives (4 * 10 + 40 * -2) / 40 = -1 at i = 10.
    return runtime::checked_quotient((end - start) * i + f.count_1 * start, f.count_1);
}

double grid_y(int j)
{
    const auto& f = function_settings;
    const double start = f.range_y.start, end = f.range_y.end;
    return runtime::checked_quotient((end - start) * j + f.count_2 * start, f.count_2);
}

void rotate_view(double nx, double ny, double nz, double& X, double& Y, double& Z)
{
    const auto& c = view_settings.view_matrix;
    // nz has no part in X, so the vertical axis stays upright in the picture. The point (0, 0, 0)
    // gets depth c[8].
    X = -nx * c[0] + ny * c[1];
    Y = -nx * c[2] + ny * c[3] + nz * c[4];
    Z = -nx * c[5] + ny * c[6] + nz * c[7] + c[8];
}

void perspective_divide(double X, double Y, double Z, std::int32_t d, double& px, double& py)
{
    px = runtime::checked_quotient(X * d, Z);
    py = runtime::checked_quotient(Y * d, Z);
}

void project_point(double nx, double ny, double nz, double& px, double& py)
{
    double X, Y, Z;
    rotate_view(nx, ny, nz, X, Y, Z);
    perspective_divide(X, Y, Z, view_settings.view_distance, px, py);
}

void project_point(double nx, double ny, double nz, std::int16_t& px, std::int16_t& py)
{
    double x, y;
    project_point(nx, ny, nz, x, y);
    // Both converted before either is stored, so a failed point leaves the
    // caller's previous values whole.
    const std::int16_t ix = runtime::to_integer(x);
    const std::int16_t iy = runtime::to_integer(y);
    px = ix;
    py = iy;
}

} // namespace PX_3D
