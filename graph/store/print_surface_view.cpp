// The view of the surface-plot control on one portrait page: the surface kind
// and date, the function, a fresh snapshot and the view box's ranges.
#include "graph/store/PX_print.h"

#include "graph/state/mbx.h"
#include "graph/store/store_messages.h"
#include "graph/store/store_text.h"
#include "graph/store/store_view.h"

#include "platform/forms/picture_box.h"
#include "platform/forms/print_target.h"
#include "platform/forms/twips.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/number_text.h"

#include <QRect>

namespace {

constexpr std::string_view arial = "Arial";

std::string span(PX_main::Single from, PX_main::Single to)
{
    return runtime::single_text(from) + " to " + runtime::single_text(to);
}

// Does one pass of the report. The snapshot is taken before the page is opened, so a failed
// capture ends in a message and not in a page without its picture.
bool surface_run()
{
    print_run run(1, true);
    if (!run.usable())
        return false;
    forms::PictureBox* snapshot = registries.picture_registry[picture_slot::surface_snapshot];
    // This reason stands when the picture is missing, because the capture is then not attempted.
    // Otherwise capture_surface_image receives the string and can replace it.
    std::string why = "the snapshot picture is missing";
    if (!snapshot || !store_view::capture_surface_image(why)) {
        store_message("No picture of the surface view could be taken (" + why + "), so nothing was printed.",
                      mbx::icon_information, "PRINTING");
        return false;
    }
    if (!run.open_page())
        return false;
    const auto& g = print_settings.page_geometry;
    auto& y = print_settings.print_y;
    const auto& v = surface_view.view_bounds;
    // A negative kind turns into a very large unsigned number, so the single comparison with the
    // table size below covers both ends. The heading is empty then.
    const std::size_t kind = static_cast<std::size_t>(surface_view.surface_kind);

    print_heading(run, kind < tables.surface_type_names.size() ? tables.surface_type_names[kind] : std::string());
    print_at(run, "Function: " + trim_blanks(surface_view.surface_function_text), g.left_margin, arial, 12, true);
    new_line(run);
    y += 400;

    // The square of the snapshot that the control's 8000-twip window shows the surface in.
    const int from = forms::to_pixels(1740), side = forms::to_pixels(4400);
    snapshot->flush();
    print_picture(run, snapshot->image(), 0.15 * g.page_width, y, 0.7 * g.page_width, 0.7 * g.page_width,
                  QRect(from, from, side, side));
    // The picture is a square of 0.7 page widths drawn at y, so the text resumes below it with a
    // gap of 400. With a width of 12000 and y at 2000 that is 8400 + 2000 + 400 = 10800.
    y = runtime::to_long(0.7 * g.page_width + y + 400);

    const double column = g.tab_2 + g.left_margin;
    print_at(run, "Axes ranges:", g.left_margin, arial, 12, false);
    print_at(run, "X", column, arial, 12, false);
    print_at(run, span(v[1], v[2]), column + 400, arial, 12, false);
    new_line(run);
    print_at(run, "Y", column, arial, 12, false);
    print_at(run, span(v[3], v[4]), column + 400, arial, 12, false);
    new_line(run);
    print_at(run, "Z", column * g.x_ratio, arial, 12, false);
    // The Z range has one stored number and is symmetric about zero: v[0] = 5 prints as "-10 to
    // 10". The X and Y ranges above use separate start and end elements, 1 to 4.
    print_at(run, span(-2 * v[0], 2 * v[0]), column + 400, arial, 12, false);
    new_line(run);

    return finish_with_record_footer(run);
}

} // namespace

void print_surface_view() { repeat_report(surface_run); }
