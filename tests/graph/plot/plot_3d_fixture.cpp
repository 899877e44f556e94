/*
 * Gives each plotter test a cleared set of shared settings and a white picture registered as pic1,
 * then probes what was drawn. Plotters reach the picture through the registry, while the probes
 * read its image directly.
 */
#include "graph/plot/plot_3d_fixture.h"

#include "graph/shell/PX_main.h"
#include "graph/shell/plot_command.h"
#include "graph/shell/viewpoint.h"
#include "graph/state/program_state.h"
#include "graph/support/message_boxes.h"
#include "support/responder.h"
#include "platform/forms/twips.h"

#include <cmath>

void Plot3dPictureTest::SetUp()
{
    saved_.emplace();
    forms::Responder::clear();
    make_message_boxes();
    PX_main::set_numbers();
    PX_main::set_tables();

    picture_ = std::make_unique<forms::PictureBox>(nullptr, "pic1");
    picture_->move(0, 0, forms::to_twips(1024), forms::to_twips(1024));
    picture_->resize_surface(QSize(1024, 1024));
    // Top is 1024 and bottom 0, so y grows upwards: (0, 1024) is the top left corner.
    picture_->scale(0, 1024, 1024, 0);
    picture_->clear();
    registries = {};
    registries.picture_registry[picture_slot::pic1] = picture_.get();

    plot_state = {};
    status_flags = {};
    drawing_options = {};
    drawing_options.axes_option = 2;
    view_settings = {};
    // Must follow the clearing of view_settings, which holds the view matrix and viewport centre.
    view_coefficients(45);
    set_viewport(0, 0);
    function_settings = {};
    function_settings.plot_factor = 1;
}

void Plot3dPictureTest::TearDown()
{
    // A responder still queued means an expected message box never appeared.
    EXPECT_EQ(forms::Responder::pending(), 0u);
    saved_.reset();
    picture_.reset();
}

namespace {
// Pixels outside the image are skipped, so a point at x = -5 tests columns -6 to -4 and gives
// false.
template <class Test>
bool any_near(const forms::PictureBox& picture, QPointF p, Test&& test)
{
    const QImage& img = picture.image();
    const int cx = static_cast<int>(std::lround(picture.pixel_x(p.x())));
    const int cy = static_cast<int>(std::lround(picture.pixel_y(p.y())));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.valid(cx + dx, cy + dy) && test(forms::from_qcolor(img.pixelColor(cx + dx, cy + dy))))
                return true;
    return false;
}
} // namespace

bool Plot3dPictureTest::colour_near(QPointF p, std::int32_t colour) const
{
    return any_near(*picture_, p, [colour](std::int32_t c) { return c == colour; });
}

// Also true for a point wholly off the picture, where no pixel is tested.
bool Plot3dPictureTest::blank_near(QPointF p) const
{
    return !any_near(*picture_, p, [](std::int32_t c) { return c != forms::rgb(255, 255, 255); });
}
