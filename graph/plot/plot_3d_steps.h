// The draw steps of the 3D kinds drawn without a horizon (the space lines and
// the polar surfaces), and the placing of a world point on the picture that
// they share with the parametric surface's hidden-line step.
#pragma once

namespace PX_3D {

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
