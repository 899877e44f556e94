// What every plotter shares: the guarded step of the error rule, the trial
// point and its message, the colour of each graph of a display, the progress
// bar, the parameter loop that always ends, and the extents the range
// pre-passes leave for the mappings.
#pragma once

#include "graph/state/program_state.h"
#include "platform/runtime/runtime_error.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>

namespace forms {
class PictureBox;
class ProgressBar;
}

namespace plot_skeleton {

inline constexpr std::string_view error_in_function = "There is an error in the function.";
inline constexpr std::string_view error_in_functions = "There is an error in one of the functions.";

// The drawing picture (picture_registry 0) and the progress bar pb1
// (control_registry 38); null while they are not made.
forms::PictureBox* drawing_picture();
forms::ProgressBar* progress_bar();

void show_progress();
void hide_progress();
// Shows value (limited to 0 .. progress_max, whole numbers as the bar holds them).
void set_progress(double value);

// The error rule around one statement of a plotter: a run-time error raised
// inside it (a division by zero in a mapping, an overflow in a conversion, a
// fault passed on by an evaluation) sets eval_error, and pen_hidden too for
// the hidden-line kinds, and the plotter goes on with its next statement.
// False when the statement failed.
template <class Step>
bool guarded_step(Step&& step, bool hide_pen = false)
{
    try {
        step();
        return true;
    } catch (const runtime::RuntimeError&) {
        status_flags.eval_error = PX_main::True;
        if (hide_pen)
            status_flags.pen_hidden = PX_main::True;
        return false;
    }
}

// The guard of the range pre-passes: a failing step is skipped, no flag set.
template <class Step>
bool prepass_step(Step&& step)
{
    try {
        step();
        return true;
    } catch (const runtime::RuntimeError&) {
        return false;
    }
}

// One evaluation inside a plotter's evaluation routine (the caller has set
// the variables); returns the evaluator's status (PX_eval::eval_ok,
// eval_syntax_failure or the fault number). value gets the text's value, or 0
// after a syntax failure (no value counts as 0; eval_error is then set by the
// evaluator). An arithmetic fault follows the error rule without the cost of
// raising: eval_error is set and value keeps what it held (the value is not
// produced); the plotter goes on with its next statement.
int evaluate_step(std::string_view text, double& value);
// The same for the pre-passes: a fault sets no flag and leaves value alone.
int evaluate_prepass(std::string_view text, double& value);

// Ends a plotter's run whichever way it returns: hides the progress bar and
// shows what was drawn.
class plotter_exit {
public:
    plotter_exit() = default;
    ~plotter_exit();
    plotter_exit(const plotter_exit&) = delete;
    plotter_exit& operator=(const plotter_exit&) = delete;
};

// The trial point of every kind: trial(p) evaluates every function of the
// kind at the parameters p, one per range of the kind. The kind's fixed
// point is tried first. A function that fails there while the point lies
// outside the person's ranges (log(x - 1) at x = 0.9, with x from 2 to 3)
// would be refused for a place it is never drawn at, so it is tried again
// inside them: at the ends and the middle of one range, at the corners and
// the centre of the box of two. It passes when one of them holds; only a
// function that fails in its own ranges too is refused, with eval_error
// left set. A pass leaves pen_hidden as the trial found it.
template <std::size_t N, class Trial>
void trial_in_ranges(const std::array<double, N>& fixed, const std::array<const PX_main::range_triple*, N>& ranges,
                     Trial&& trial)
{
    const auto pen_hidden = status_flags.pen_hidden;
    auto holds_at = [&](const std::array<double, N>& p) {
        status_flags.eval_error = PX_main::False;
        trial(p);
        return !status_flags.eval_error;
    };
    bool inside = true;
    for (std::size_t i = 0; i < N; ++i)
        inside = inside && ranges[i]->start <= fixed[i] && fixed[i] <= ranges[i]->end;
    if (holds_at(fixed) || inside)
        return;
    constexpr std::size_t corners = std::size_t(1) << N;
    for (std::size_t point = 0; point <= corners; ++point) {
        std::array<double, N> p{};
        for (std::size_t i = 0; i < N; ++i) {
            const double start = ranges[i]->start, end = ranges[i]->end;
            p[i] = point == corners ? start + (end - start) / 2 : ((point >> i) & 1) ? end : start;
        }
        if (holds_at(p)) {
            status_flags.pen_hidden = pen_hidden;
            return;
        }
    }
}

template <class Trial>
void trial_in_range(double fixed, const PX_main::range_triple& range, Trial&& trial)
{
    trial_in_ranges<1>({fixed}, {&range}, [&](const std::array<double, 1>& p) { trial(p[0]); });
}

template <class Trial>
void trial_in_range(double fixed_1, const PX_main::range_triple& range_1, double fixed_2,
                    const PX_main::range_triple& range_2, Trial&& trial)
{
    trial_in_ranges<2>({fixed_1, fixed_2}, {&range_1, &range_2},
                       [&](const std::array<double, 2>& p) { trial(p[0], p[1]); });
}

// After the trial point: when eval_error is set, shows text with the icon and
// the title "FUNCTION ERROR", hides the progress bar and returns true (the
// plotter then returns without drawing).
bool trial_point_failed(std::string_view text, int icon);

inline constexpr std::string_view nothing_drawn =
    "No point of the graph can be drawn: each one fails or lies outside the picture.";

// The draw steps count the points they put on the picture; a plotter starts
// the count before its curve and, after it, tells the person when none was
// drawn (with the trial point's title and icon), once per display: not again
// for the second eye of a stereo pair or red/blue picture. A function that
// passes its trial can still fail at every point or lie wholly beyond the
// picture, and a blank picture without a word would look like a plot that
// never ran.
inline void count_drawn_point() { ++plot_state.points_drawn; }
void start_drawn_count();
void tell_when_nothing_drawn();

// The colour of a graph: a superimposed graph takes the next colour of the
// colour table, the first graph of a display the first colour.
void next_superimposed_colour();
void first_graph_colour();

// (end - start) / count as the single-precision step of a range. The width
// is taken in double precision, so a range wider than a Single holds (-3E+38
// to 3E+38) still has its step; for any other range it is the same Single.
inline float step_of(const PX_main::range_triple& range, int count)
{
    return static_cast<float>((static_cast<double>(range.end) - range.start) / count);
}

// Adds the single-precision step to p. False, leaving p alone, when the sum
// no longer changes p (a narrow range far from 0, or a zero step): the loop
// must end there, or it would never advance.
inline bool advance_parameter(float& p, float step)
{
    const float next = p + step;
    if (next == p || next != next)
        return false;
    p = next;
    return true;
}

// The parameter loop of the 2D kinds and the 3D line and surface kinds: p
// from start while p <= end + step / 2 (p >= for a falling range), adding the
// single-precision step; a range of n steps gives n + 1 points. body(p, k)
// gets the point counter k from 0. Always ends.
template <class Body>
void for_each_parameter_to(float start, double bound, float step, Body&& body);

template <class Body>
void for_each_parameter(float start, float end, float step, Body&& body)
{
    for_each_parameter_to(start, static_cast<double>(end) + static_cast<double>(step) / 2, step,
                          std::forward<Body>(body));
}

// The same loop up to the bound itself (the parametric surface runs to its
// range ends, so the drift of the sums may leave out the last value).
template <class Body>
void for_each_parameter_to(float start, double bound, float step, Body&& body)
{
    int k = 0;
    float p = start;
    while (step >= 0 ? p <= bound : p >= bound) {
        body(p, k);
        ++k;
        if (!advance_parameter(p, step))
            break;
    }
}

// A value no Single can hold (or not a number): the picture's extents and
// the evaluator's variables are single precision, so such a value is a
// failing point.
inline bool beyond_single(double v)
{
    return !(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()));
}

// A running maximum and minimum, seeded as the pre-passes seed them. A
// value beyond single precision is a failing point: it takes no part, so the
// extent is that of the points that can be drawn.
struct running_extent {
    float max;
    float min;
    void take(double v)
    {
        if (beyond_single(v))
            return;
        const auto s = static_cast<float>(v);
        if (s < min)
            min = s;
        if (s > max)
            max = s;
    }
};

// Sets an extent to (lo, hi); an empty one (lo = hi) is widened by 1 on each
// side around its value, so that a constant coordinate still maps (y = 2 draws
// its line) instead of dividing by zero in every mapping. A margin that takes
// an end beyond single precision leaves it at the largest Single.
void set_extent(float& start, float& end, double lo, double hi);
inline void set_extent(PX_main::range_triple& r, double lo, double hi) { set_extent(r.start, r.end, lo, hi); }
inline void set_extent(PX_main::range_pair& r, double lo, double hi) { set_extent(r.start, r.end, lo, hi); }

// The zoom centre of an extent: its midpoint when both ends have the same
// sign (-1, 0 or 1), else 0.
float centre_of(float start, float end);

// The drawing picture's state a plotter gives it for its lines.
void set_picture_draw_mode(int mode);

} // namespace plot_skeleton
