#include "graph/shell/stereo_passes.h"

#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/shell/viewpoint.h"
#include "platform/forms/picture_box.h"

// Neither routine puts view_matrix back: the turned view of the last eye stays
// until the next SELECT or two-pass plot recomputes it.

namespace {

// The passes print their labels in the pass colour, and the drawing picture
// keeps the last one as its fore colour, the colour of what is drawn with no
// colour of its own: the next plot's plain axes and their letters would come
// out red. The picture gets back the fore colour it had before the passes,
// also when a pass is cut short.
class fore_colour_keeper {
public:
    fore_colour_keeper()
        : pic_(registries.picture_registry[picture_slot::pic1]), colour_(pic_ ? pic_->fore_colour() : 0)
    {
    }
    ~fore_colour_keeper()
    {
        if (pic_)
            pic_->set_fore_colour(colour_);
    }
    fore_colour_keeper(const fore_colour_keeper&) = delete;
    fore_colour_keeper& operator=(const fore_colour_keeper&) = delete;

private:
    forms::PictureBox* pic_;
    std::int32_t colour_;
};

} // namespace

void plot_stereo_pair()
{
    const fore_colour_keeper keep;
    const double s = stereo_shift();
    const double t = stereo_turn();
    const double E = view_settings.picture_extent;
    for (int i = 0; i <= 1; ++i) {
        plot_state.stereo_pass = static_cast<PX_main::Integer>(i + 1);
        plot_state.extra_passes = 1;
        plot_state.pass_index = static_cast<PX_main::Integer>(i);
        set_viewport(1, i);
        // Each eye's image centred in its half, both pulled s towards the middle.
        view_settings.viewport_centre_x = static_cast<PX_main::Single>(E / 4 + i * E / 2);
        view_settings.viewport_centre_x = static_cast<PX_main::Single>(view_settings.viewport_centre_x - 2 * i * s + s);
        view_coefficients(view_settings.view_angle - 2 * i * t + t);
        plot_one();
    }
    set_viewport(0, 0);
    plot_state.stereo_pass = 0;
    plot_state.extra_passes = 0;
    plot_state.pass_index = 0;
}

void plot_anaglyph()
{
    const fore_colour_keeper keep;
    const double s = stereo_shift();
    const double t = stereo_turn();
    set_viewport(0, 0);
    for (int i = 0; i <= 1; ++i) {
        plot_state.anaglyph_pass = static_cast<PX_main::Integer>(i + 1);
        plot_state.extra_passes = 1;
        plot_state.pass_index = static_cast<PX_main::Integer>(i);
        const auto& pass = tables.red_blue_table[static_cast<std::size_t>(plot_state.anaglyph_pass)];
        plot_state.pass_colour = pass.colour;
        plot_state.draw_mode = pass.draw_mode;
        // Cyan s right of the centre, then red back on it: the two images
        // stand s apart, and their views turn the opposite ways.
        view_settings.viewport_centre_x = static_cast<PX_main::Single>(view_settings.viewport_centre_x - 2 * i * s + s);
        view_coefficients(view_settings.view_angle + 2 * i * t - t);
        plot_one();
    }
    plot_state.pass_colour = 0;
    plot_state.draw_mode = 13;
    plot_state.anaglyph_pass = 0;
    plot_state.extra_passes = 0;
    plot_state.pass_index = 0;
    view_settings.viewport_centre_x = static_cast<PX_main::Single>(view_settings.picture_extent / 2);
    view_settings.viewport_centre_y = static_cast<PX_main::Single>(view_settings.picture_extent / 2);
}
