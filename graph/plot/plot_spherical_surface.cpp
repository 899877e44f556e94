#include "graph/plot/plot_polar_surfaces.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/axes.h"
#include "graph/plot/evaluator.h"
#include "graph/plot/plot_3d_steps.h"
#include "graph/plot/plotter_skeleton.h"
#include "graph/plot/plotters.h"
#include "graph/plot/projection_3d.h"
#include "graph/state/program_state.h"
#include "platform/runtime/checked_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace PX_draw3S {

namespace {

// The part of the progress bar the pre-pass fills.
constexpr double prepass_share = 0.4;

inline bool is_fault(int status) { return status != PX_eval::eval_ok && status != PX_eval::eval_syntax_failure; }

// What tells the two kinds apart.
struct surface_kind {
    bool spherical;
    // The outer and inner parameters: a and b, or r and a.
    PX_main::range_triple& outer() const { return spherical ? function_settings.range_a : function_settings.range_r; }
    PX_main::range_triple& inner() const { return spherical ? function_settings.range_b : function_settings.range_a; }
    double margin() const { return spherical ? 2 : 1; }
    // The mapping mode of x and y: the spherical surface scales them too.
    int xy_mode() const { return spherical ? 1 : 0; }
    int evaluate(double p, double q, double& value) const
    {
        return spherical ? eval_r_of_ab(p, q, value) : eval_z_of_ra(p, q, value);
    }
    // The pre-pass's evaluation: the same variables, no flag set.
    void evaluate_prepass(float p, float q, double& value) const
    {
        if (spherical) {
            plot_variables.a = p;
            plot_variables.b = q;
        } else {
            plot_variables.r = p;
            plot_variables.a = q;
        }
        plot_skeleton::evaluate_prepass(function_settings.function_text, value);
    }
    void form_point(double p, double q, double value, double& x, double& y, double& z) const
    {
        if (spherical) {
            // p = a, q = b, value = r.
            const double ring = value * std::cos(p);
            x = ring * std::sin(q);
            y = ring * std::cos(q);
            z = value * std::sin(p);
        } else {
            // p = r, q = a, value = z.
            x = p * std::cos(q);
            y = p * std::sin(q);
            z = value;
        }
    }
    void project(double p, double q, double& sx, double& sy) const
    {
        spherical ? project_ab_point(p, q, sx, sy) : project_ra_point(p, q, sx, sy);
    }
};

inline std::int32_t point_count()
{
    return static_cast<std::int32_t>(function_settings.count_1) * function_settings.count_2;
}

// The grid walk shared by the pre-pass and the plot: a polyline for each
// outer value, through the inner range, both to the end plus half a step.
template <class Line, class Point>
void walk_grid(const surface_kind& kind, Line&& line, Point&& point)
{
    const PX_main::range_triple& outer = kind.outer();
    const PX_main::range_triple& inner = kind.inner();
    plot_skeleton::for_each_parameter(outer.start, outer.end, outer.step, [&](float p, int) {
        line(p);
        plot_skeleton::for_each_parameter(inner.start, inner.end, inner.step, [&](float q, int) { point(p, q); });
    });
}

void range_pass(const surface_kind& kind, double margin)
{
    auto& f = function_settings;
    const double increment = PX_3D::share_progress(prepass_share, point_count()).prepass_increment;
    std::int32_t k = 0;
    double m = math_constants.tiny;
    double value = 0;
    walk_grid(
        kind, [](float) {},
        [&](float p, float q) {
            plot_skeleton::set_progress(increment * k);
            ++k;
            // A faulting value keeps the last point's, and so does one beyond
            // single precision, which no extent can hold; a syntax failure
            // counts as 0.
            const double before = value;
            kind.evaluate_prepass(p, q, value);
            if (plot_skeleton::beyond_single(value))
                value = before;
            double x, y, z;
            kind.form_point(p, q, value, x, y, z);
            m = std::max({m, std::abs(x), std::abs(y), std::abs(z)});
        });
    plot_skeleton::set_extent(f.range_x, -margin * m, margin * m);
    plot_skeleton::set_extent(f.range_y, -margin * m, margin * m);
    plot_skeleton::set_extent(f.range_z, -margin * m, margin * m);
}

} // namespace

int eval_r_of_ab(double a, double b, double& value)
{
    plot_variables.a = static_cast<float>(a);
    plot_variables.b = static_cast<float>(b);
    return plot_skeleton::evaluate_step(function_settings.function_text, value);
}

int eval_z_of_ra(double r, double a, double& value)
{
    plot_variables.r = static_cast<float>(r);
    plot_variables.a = static_cast<float>(a);
    return plot_skeleton::evaluate_step(function_settings.function_text, value);
}

namespace {
void project_pair(const surface_kind& kind, double p, double q, double& sx, double& sy)
{
    double value = 0;
    const int status = kind.evaluate(p, q, value);
    if (is_fault(status))
        runtime::raise(status);
    if (plot_skeleton::beyond_single(value))
        runtime::raise(runtime::err_overflow);
    double x, y, z;
    kind.form_point(p, q, value, x, y, z);
    const int mode = kind.xy_mode();
    double px, py;
    PX_3D::project_point(PX_3D::normalise_x(x, mode), PX_3D::normalise_y(y, mode),
                         PX_3D::normalise_z(runtime::checked_quotient(z, view_settings.z_divisor), 1), px, py);
    sx = px;
    sy = py;
}

// Puts back the vertical divisor the plot found: the polar surfaces draw
// with their own, and a 2D polar curve drawn later must not inherit it.
class z_divisor_kept {
public:
    z_divisor_kept() : saved_(view_settings.z_divisor) {}
    ~z_divisor_kept() { view_settings.z_divisor = saved_; }
    z_divisor_kept(const z_divisor_kept&) = delete;
    z_divisor_kept& operator=(const z_divisor_kept&) = delete;

private:
    float saved_;
};
} // namespace

void project_ab_point(double a, double b, double& sx, double& sy) { project_pair({true}, a, b, sx, sy); }
void project_ra_point(double r, double a, double& sx, double& sy) { project_pair({false}, r, a, sx, sy); }

void range_pass_spherical(double margin) { range_pass({true}, margin); }
void range_pass_cylindrical_surface(double margin) { range_pass({false}, margin); }

void plot_surface(bool spherical)
{
    using namespace plot_skeleton;
    using PX_2D::pen_x;
    using PX_2D::pen_y;
    using PX_main::False;
    using PX_main::True;
    const surface_kind kind{spherical};
    auto& f = function_settings;
    auto& v = view_settings;
    auto& flags = status_flags;
    const plotter_exit exit;
    const PX_3D::copy_pen_at_exit copy_pen;
    const z_divisor_kept divisor_kept;
    // Every graph of these kinds, superimposed ones and the second eye
    // included, draws with the same divisor; what the plot found comes back
    // when it returns.
    v.z_divisor = surface_z_divisor;

    flags.eval_error = False;
    f.range_mid_x = f.range_mid_y = f.range_mid_z = 0;
    show_progress();

    double value = 0;
    trial_in_range(0.09, kind.outer(), 0.1, kind.inner(), [&](double p, double q) {
        if (spherical)
            eval_r_of_ab(p, q, value);
        else
            eval_z_of_ra(p, q, value);
    });
    if (trial_point_failed(error_in_function, 64))
        return;
    start_drawn_count();

    PX_main::range_triple& outer = kind.outer();
    PX_main::range_triple& inner = kind.inner();
    if (drawing_options.superimpose_on) {
        next_superimposed_colour();
    } else {
        outer.step = step_of(outer, f.count_1);
        inner.step = step_of(inner, f.count_2);
        if (!PX_3D::second_eye())
            range_pass(kind, kind.margin());
        PX_3D::first_graph_axes(false);
    }
    PX_3D::take_pass_pen();
    const PX_3D::share_progress progress(prepass_share, point_count());
    std::int32_t k = 0;

    // The start point: from outside the viewport (or a failed one) the pen
    // stays up until the first point inside.
    double sx = 0, sy = 0;
    guarded_step([&] { kind.project(outer.start, inner.start, sx, sy); });
    pen_x = sx + v.viewport_centre_x;
    pen_y = sy + v.viewport_centre_y;
    if (!PX_3D::inside_viewport(pen_x, pen_y))
        flags.eval_error = True;
    PX_2D::pen_down = flags.eval_error ? False : True;

    double x = 0, y = 0, z = 0;
    value = 0;
    walk_grid(
        kind,
        [&](float p) {
            // Each polyline starts with a move; a failure here keeps the
            // last position, and its mark keeps the first point undrawn.
            guarded_step([&] { kind.project(p, inner.start, sx, sy); });
            pen_x = sx + v.viewport_centre_x;
            pen_y = sy + v.viewport_centre_y;
        },
        [&](float p, float q) {
            set_progress(progress.base + progress.increment * k);
            ++k;
            // A faulting point keeps the value of the point before it and
            // marks the point: the pen moves there without a segment.
            const double before = value;
            kind.evaluate(p, q, value);
            if (plot_skeleton::beyond_single(value)) {
                value = before;
                flags.eval_error = True;
            }
            kind.form_point(p, q, value, x, y, z);
            guarded_step([&] { PX_3D::draw_to_3d_pen(x, y, z, kind.xy_mode()); });
        });

    PX_3D::draw_3d_scales(false);
    tell_when_nothing_drawn();
}

} // namespace PX_draw3S

void plot_spherical_surface() { PX_draw3S::plot_surface(true); }
