/*
 * Gives the 2D plot tests a white picture, known global settings and ways to inspect the pixels
 * drawn. SetUp resets the global sets and registers the picture and progress bar, set_kind then
 * stores the functions and range, and the test calls a plotter. Message boxes go through the
 * responder, so a test that expects one must queue its answer before plotting. TearDown checks
 * that the boxes shown and the answers queued matched.
 */
#include "plot_2d_fixture.h"

#include "graph/plot/PX_2D.h"
#include "graph/shell/PX_main.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/support/message_boxes.h"
#include "graph/support/message_icon.h"
#include "platform/forms/colour.h"
#include "support/responder.h"

#include <cmath>

using forms::rgb;

void Plot2dTest::SetUp()
{
    forms::Responder::clear();
    forms::Responder::set_strict(true);
    make_message_boxes();
    PX_main::set_numbers();
    PX_main::set_tables();

    picture = std::make_unique<forms::PictureBox>(nullptr, "pic1");
    picture->resize_surface(QSize(1024, 1024));
    // Top is 1024 and bottom 0, so y grows upwards and one unit is one pixel.
    picture->scale(0, 1024, 1024, 0);
    picture->clear();
    window = std::make_unique<QWidget>();
    progress = std::make_unique<forms::ProgressBar>(window.get(), "pb1");
    progress->set_max(1000);
    // The registries get plain pointers; the fixture keeps ownership of both controls.
    registries = {};
    registries.picture_registry[picture_slot::pic1] = picture.get();
    registries.control_registry[control_slot::pb1] = progress.get();

    plot_state = {};
    status_flags = {};
    drawing_options = {};
    // Draws no axes, so that the marked pixels a test counts belong to the curve.
    drawing_options.axes_option = 2;
    view_settings = {};
    view_settings.z_divisor = 1;
    // The full viewport at the 2D share of 0.8.
    view_settings.viewport_size = 819;
    // 102.4 is a tenth of the 1024 units, the margin left on each side by a share of 0.8.
    view_settings.viewport_left = view_settings.viewport_top = 102.4f;
    view_settings.viewport_right = view_settings.viewport_bottom = 102.4f + 819;
    function_settings = {};
    function_settings.plot_factor = 1;
    PX_2D::pen_x = PX_2D::pen_y = 0;
    PX_2D::pen_down = 0;
    PX_2D::pen_colour = 0;
}

void Plot2dTest::TearDown()
{
    // An answer still queued means that an expected message box was not shown.
    EXPECT_EQ(forms::Responder::pending(), 0u);
    EXPECT_EQ(forms::Responder::unanswered(), 0) << "a message box showed that the test did not expect";
    forms::Responder::clear();
    saved_.reset();
    picture.reset();
    // The bar was built with the window as its parent, so it goes first.
    progress.reset();
    window.reset();
}

void Plot2dTest::set_kind(int kind, std::vector<std::string> functions, float start, float end, int count)
{
    auto& f = function_settings;
    f.graph_type = static_cast<PX_main::Integer>(kind);
    f.count_2d = static_cast<PX_main::Integer>(count);
    // The step starts at 0; a y = f(x) plot over -1..1 at 256 points later leaves 2/256 there.
    PX_main::range_triple r{start, end, 0};
    // A parametric graph needs two functions, and at() throws if the second is missing. The other
    // kinds use only the first.
    if (kind == PX_main::parametric_2d) {
        f.function_texts[0] = functions.at(0);
        f.function_texts[1] = functions.at(1);
        f.range_t = r;
    } else {
        f.function_text = functions.at(0);
        if (kind == PX_main::polar_2d)
            f.range_a = r;
        else
            f.range_x = r;
    }
}

void Plot2dTest::expect_message()
{
    // Runs when the box opens, not here. Each call covers one box, whose texts are read before the
    // click answers it.
    forms::Responder::push([this](QWidget*) {
        mesage_box& f = message_box_form();
        messages.push_back({f.Label1.text(), f.caption(), shown_icon(f)});
        forms::Responder::click(&f, "Command1");
    });
}

std::int32_t Plot2dTest::colour_at(double x, double y) const { return picture->point_colour(x, y); }

// Allows for a line landing one pixel off after rounding; neighbours beyond the picture's edge are
// skipped.
bool Plot2dTest::colour_near(double x, double y, std::int32_t colour) const
{
    const QImage& img = picture->image();
    const int cx = static_cast<int>(std::lround(picture->pixel_x(x)));
    const int cy = static_cast<int>(std::lround(picture->pixel_y(y)));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.valid(cx + dx, cy + dy) && forms::from_qcolor(img.pixelColor(cx + dx, cy + dy)) == colour)
                return true;
    return false;
}

int Plot2dTest::marked_in(double x0, double y0, double x1, double y1) const
{
    const QImage& img = picture->image();
    // Ordering the corners after mapping lets callers pass them either way round, which matters as
    // pixel rows grow downwards while y grows upwards. Both edges are counted.
    const int px0 = static_cast<int>(std::lround(std::min(picture->pixel_x(x0), picture->pixel_x(x1))));
    const int px1 = static_cast<int>(std::lround(std::max(picture->pixel_x(x0), picture->pixel_x(x1))));
    const int py0 = static_cast<int>(std::lround(std::min(picture->pixel_y(y0), picture->pixel_y(y1))));
    const int py1 = static_cast<int>(std::lround(std::max(picture->pixel_y(y0), picture->pixel_y(y1))));
    int n = 0;
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x)
            if (img.valid(x, y) && forms::from_qcolor(img.pixelColor(x, y)) != white_colour)
                ++n;
    return n;
}

int Plot2dTest::marked_pixels() const { return marked_in(0, 0, 1023, 1023); }
