// The polar surfaces, drawn as wireframes of polylines without hidden-line
// removal: r = f(a, b) on angles a and b (the spherical surface, lines of
// constant a) and z = f(r, a) over polar coordinates of the x-y plane (the
// cylindrical surface, rings of constant r).
#pragma once

namespace PX_draw3S {

// The vertical divisor both kinds draw with: every z is divided by it.
inline constexpr float surface_z_divisor = 0.56f;

// Each stores its two parameters (single precision) in the evaluator's
// variables and evaluates the function text, returning the evaluator's
// status as plot_skeleton::evaluate_step does (value kept after a fault, 0
// after a syntax failure).
int eval_r_of_ab(double a, double b, double& value);
int eval_z_of_ra(double r, double a, double& value);

// Evaluate at a parameter pair, form the kind's point, normalise (kind 3:
// the factor on x, y and z; kind 5: on z only; z divided by z_divisor) and
// project: relative to the viewport centre, unrounded. A fault is raised,
// leaving sx and sy alone.
void project_ab_point(double a, double b, double& sx, double& sy);
void project_ra_point(double r, double a, double& sx, double& sy);

// The symmetric extent over the plot's grid: range_x, range_y and range_z
// all (-margin m, margin m), m the largest absolute coordinate.
void range_pass_spherical(double margin);
void range_pass_cylindrical_surface(double margin);

// The plotter both kinds share; spherical picks kind 3, else kind 5.
void plot_surface(bool spherical);

} // namespace PX_draw3S
