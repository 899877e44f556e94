// The parametric surface x, y, z = f(u, v): one polyline for each u of the
// grid, running through the v range, with hidden parts removed by the
// floating horizon.
#pragma once

namespace PX_draw3P {

// Each stores u and v (single precision) in the evaluator's variables and
// evaluates function text 1, 2 or 3; returns the evaluator's status as
// plot_skeleton::evaluate_step does (value kept after a fault, 0 after a
// syntax failure).
int eval_x_of_uv(double u, double v, double& value);
int eval_y_of_uv(double u, double v, double& value);
int eval_z_of_uv(double u, double v, double& value);

// The extent of the surface over the plot's grid, each end times margin,
// into range_x, range_y and range_z.
void range_pass_parametric_surface(double margin);

// Evaluates the three functions at (u, v), normalises (the factor on z
// only) and projects: the picture position relative to the viewport centre,
// unrounded. A fault of an evaluation or a mapping is raised, leaving sx and
// sy alone.
void project_uv_point(double u, double v, double& sx, double& sy);

// The hidden-line draw step for a world point: placed on the picture,
// then tested against the horizon, taken into it and drawn.
void horizon_draw_to_xyz(double x, double y, double z);

} // namespace PX_draw3P
