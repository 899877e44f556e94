// The draw steps of the 3D kinds drawn without a horizon (the space lines and
// the polar surfaces), and the placing of a world point on the picture that
// they share with the parametric surface's hidden-line step.
#pragma once

#include <cstdint>

namespace PX_3D {

// What the 3D kinds with a range pre-pass share around their loops. The
// error rule of the hidden-line kind also lifts the pen (hide_pen).
// The second eye of a stereo pair or red/blue picture reuses the first
// eye's extent: no pre-pass.
bool second_eye();
// The first graph of a display: the first colour and, unless "No axes",
// the axes over the x and y extents.
void first_graph_axes(bool hide_pen);
// The pass colour of a red/blue pass, and the pass's draw mode.
void take_pass_pen();
// With "Scaled axes", the ticks and labels over the three extents, after
// every graph.
void draw_3d_scales(bool hide_pen);

// The progress of a kind whose pre-pass fills `share` of the bar over
// `points` points per pass: the pre-pass shows prepass_increment * k, the
// plot base + increment * k.
struct share_progress {
    share_progress(double share, std::int32_t points);
    double prepass_increment;
    double increment;
    double base;
};

// Normalises x and y (with the factor in xy_mode 1) and takes each to a
// 16-bit integer (nearest, halves to even; beyond the range an overflow is
// raised), normalises z with the factor, projects, and adds the viewport
// centre. sx and sy are left alone when a step raises.
void place_point(double x, double y, double z, int xy_mode, double& sx, double& sy);

// Within the viewport, edges included.
bool inside_viewport(double x, double y);

// The space lines' step: a segment from the pen to the point when the point
// lies in the viewport, unless eval_error marks it (the mark is then used up).
// The pen moves to the point in every case.
void draw_to_3d(double x, double y, double z);

// The polar surfaces' step: z is divided by z_divisor; mode 1 applies the
// factor to x and y too. In the viewport a marked point uses up the mark, a
// point after a start outside puts the pen down, any other is joined from the
// pen. The pen moves to the point in every case.
void draw_to_3d_pen(double x, double y, double z, int mode);

// Leaves the drawing picture with the copy pen when a plotter returns, so
// the mask pen of a red pass does not outlive its plot.
class copy_pen_at_exit {
public:
    copy_pen_at_exit() = default;
    ~copy_pen_at_exit();
    copy_pen_at_exit(const copy_pen_at_exit&) = delete;
    copy_pen_at_exit& operator=(const copy_pen_at_exit&) = delete;
};

} // namespace PX_3D
