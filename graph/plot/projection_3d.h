// The 3D projection: a world point of a 3D graph normalised into projection
// units, turned by the view coefficients and divided in perspective by the
// viewpoint distance. Results are relative to the viewport centre.
#pragma once

#include <cstdint>

namespace PX_3D {

// N * (w - centre) / (end - start), with w = v in mode 0 and v * plot_factor
// in mode 1; x uses range_x and range_mid_x, y range_y and range_mid_y, z
// range_z and range_mid_z. An empty extent is a division by zero (error 11).
double normalise_x(double v, int mode);
double normalise_y(double v, int mode);
double normalise_z(double v, int mode);

// The grid value of index i: range start at 0, range end at count_1 (x) or
// count_2 (y).
double grid_x(int i);
double grid_y(int j);

void rotate_view(double nx, double ny, double nz, double& X, double& Y, double& Z);
// px = X*d/Z, py = Y*d/Z; Z = 0 (a point at the viewpoint's depth) raises
// division by zero, an infinite result overflow.
void perspective_divide(double X, double Y, double Z, std::int32_t d, double& px, double& py);

// rotate_view then perspective_divide with view_distance.
void project_point(double nx, double ny, double nz, double& px, double& py);
// The same into 16-bit integers, nearest with halves to even; a result beyond
// the 16-bit range raises overflow (error 6).
void project_point(double nx, double ny, double nz, std::int16_t& px, std::int16_t& py);

} // namespace PX_3D
