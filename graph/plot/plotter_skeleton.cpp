/*
 * Gives the plotters their common services around a curve: progress bar, evaluation, messages,
 * graph colours and extents. They share global state: an evaluation fault sets eval_error, which
 * the trial check reads, and the count of drawn points decides the closing message. The bar and
 * the picture come from the registries and may be null, so their users test for that.
 */
#include "graph/plot/plotter_skeleton.h"

#include "graph/plot/PX_2D.h"
#include "graph/plot/evaluator.h"
#include "graph/state/mbx.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/runtime/integer_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot_skeleton {

forms::PictureBox* drawing_picture() { return registries.picture_registry[picture_slot::pic1]; }

forms::ProgressBar* progress_bar()
{
    return dynamic_cast<forms::ProgressBar*>(registries.control_registry[control_slot::pb1]);
}

namespace {
// References into plot_state: writing them changes the state of the plot itself.
constexpr forms::Control*& shown_slot = plot_state.shown_slot;
constexpr forms::ProgressBar*& shown_bar = plot_state.shown_bar;
}

void show_progress()
{
    shown_slot = registries.control_registry[control_slot::pb1];
    shown_bar = progress_bar();
    if (shown_bar)
        shown_bar->set_visible(true);
}

void hide_progress()
{
    if (forms::ProgressBar* pb = progress_bar())
        pb->set_visible(false);
    // With the pair cleared, a later set_progress looks the bar up again. Hiding twice does no
    // harm, as when a message hides the bar before plotter_exit does.
    shown_slot = nullptr;
    shown_bar = nullptr;
}

void set_progress(double value)
{
    // The bar found earlier is reused while the slot still holds the same control, which spares a
    // dynamic_cast at each point.
    forms::ProgressBar* pb = shown_bar && registries.control_registry[control_slot::pb1] == shown_slot ? shown_bar
                                                                                                       : progress_bar();
    if (!pb)
        return;
    const double top = plot_state.progress_max;
    double v = runtime::round_half_even(value);
    // Written as a negation so that a NaN here also becomes top and never reaches the conversion
    // to int.
    if (!(v <= top))
        v = top;
    if (v < 0)
        v = 0;
    pb->set_value(static_cast<int>(v));
}

int evaluate_step(std::string_view text, double& value)
{
    double result = 0;
    const int status = evaluate_point(text, result);
    if (status == PX_eval::eval_ok)
        value = result;
    else if (status == PX_eval::eval_syntax_failure)
        value = 0;
    else
        status_flags.eval_error = PX_main::True;
    return status;
}

int evaluate_prepass(std::string_view text, double& value)
{
    double result = 0;
    const int status = evaluate_point(text, result);
    if (status == PX_eval::eval_ok)
        value = result;
    else if (status == PX_eval::eval_syntax_failure)
        value = 0;
    return status;
}

// Declared ahead of a plotter's other guards, this object is destroyed after them, so the refresh
// comes last.
plotter_exit::~plotter_exit()
{
    hide_progress();
    if (forms::PictureBox* pic = drawing_picture())
        pic->refresh();
}

bool trial_point_failed(std::string_view text, int icon)
{
    if (!status_flags.eval_error)
        return false;
    // The bar goes before the message shows, so the toolbar stands as it did
    // before the plot while the message is read.
    hide_progress();
    if (service_objects.message_box_service)
        service_objects.message_box_service->message_box(text, 0, icon, "FUNCTION ERROR");
    return true;
}

void start_drawn_count() { plot_state.points_drawn = 0; }

void tell_when_nothing_drawn()
{
    // Without a viewport (the plot command sets one before every plot) there
    // is no picture for a point to lie in, and nothing to tell.
    if (plot_state.points_drawn > 0 || plot_state.stereo_pass == 2 || plot_state.anaglyph_pass == 2 ||
        view_settings.viewport_size <= 0)
        return;
    hide_progress();
    if (forms::PictureBox* pic = drawing_picture())
        pic->refresh();
    if (service_objects.message_box_service)
        service_objects.message_box_service->message_box(nothing_drawn, 0, 64, "FUNCTION ERROR");
}

namespace {
void take_colour(int index)
{
    // The superimposition limit keeps the index within the table; hold it
    // there all the same rather than read past the end.
    index = std::clamp(index, 1, 10);
    PX_2D::pen_colour = tables.colour_table[static_cast<std::size_t>(index)];
}
} // namespace

void next_superimposed_colour()
{
    // Counted up before the colour is taken: the graph after the first gets colour 2, and from the
    // tenth on they share colour 10.
    plot_state.graph_count = static_cast<PX_main::Integer>(plot_state.graph_count + 1);
    take_colour(plot_state.graph_count);
}

void first_graph_colour()
{
    plot_state.graph_count = 1;
    take_colour(1);
}

void set_extent(float& start, float& end, double lo, double hi)
{
    const double top = std::numeric_limits<float>::max();
    // Clamped before the conversion, since a double beyond the float range has no defined float
    // value.
    float s = static_cast<float>(std::clamp(lo, -top, top));
    float e = static_cast<float>(std::clamp(hi, -top, top));
    // Compared after rounding, so ends that differ only in double precision count as empty too; 2
    // and 2 become 1 and 3.
    if (s == e) {
        s = static_cast<float>(static_cast<double>(s) - 1);
        e = static_cast<float>(static_cast<double>(e) + 1);
        if (s == e) {
            // Far from 0 a step of 1 is lost in single precision.
            const double spread = std::abs(static_cast<double>(e)) * 1e-3;
            // Near 1E+10 neighbouring floats lie 1024 apart; the spread of 1E+7 gives about
            // 9.99E+9 to 1.001E+10.
            s = static_cast<float>(static_cast<double>(s) - spread);
            e = static_cast<float>(static_cast<double>(e) + spread);
        }
    }
    start = s;
    end = e;
}

float centre_of(float start, float end)
{
    auto sign = [](float v) { return (v > 0) - (v < 0); };
    // 2 to 6 gives 4, while -2 to 6 and 0 to 6 give 0. The sum is taken in double, so two large
    // floats do not overflow.
    if (sign(start) == sign(end))
        return static_cast<float>((static_cast<double>(start) + end) / 2);
    return 0;
}

void set_picture_draw_mode(int mode)
{
    if (forms::PictureBox* pic = drawing_picture())
        pic->set_draw_mode(mode);
}

} // namespace plot_skeleton
