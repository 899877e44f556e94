// The space curves of three functions of t, drawn as one polyline each
// without hidden-line removal: x, y, z = f(t) (the space line) and
// r, a, z = f(t) (the cylindrical line, the point (r cos a, r sin a, z)).
#pragma once

namespace PX_draw3L {

// Each stores t (single precision) in the evaluator's variable t and
// evaluates one function text, returning the evaluator's status as
// plot_skeleton::evaluate_step does (value kept after a fault, 0 after a
// syntax failure): x and r text 1, y and a text 2, z text 3.
int eval_x_of_t(double t, double& value);
int eval_y_of_t(double t, double& value);
int eval_r_of_t(double t, double& value);
int eval_a_of_t(double t, double& value);
int eval_z_of_t(double t, double& value);

// The extent of the curve over the plot's t values, each end times margin,
// into range_x, range_y and range_z.
void range_pass_space_line(double margin);
void range_pass_cylindrical_line(double margin);

// The plotter both kinds share; polar forms the point from r, a and z.
void plot_line(bool polar);

} // namespace PX_draw3L
