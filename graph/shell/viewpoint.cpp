/*
 * Turns the viewpoint's distance, angle and elevation into the nine coefficients in
 * view_settings.view_matrix. Distance and elevation must be in view_settings before
 * view_coefficients runs, as it reads them from there and takes only the angle as an argument.
 */
#include "graph/shell/viewpoint.h"

#include "graph/state/program_state.h"
#include "platform/forms/form.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/number_text.h"

#include <cmath>

namespace {

using PX_main::Single;

} // namespace

void apply_viewpoint()
{
    forms::Form* form = registries.forms_registry[form_slot::PX_persp];
    if (!form)
        return;
    auto label_number = [form](int i) {
        // A missing label counts as 0; a missing form leaves the whole viewpoint unchanged.
        const forms::Control* label = form->control("Label1", i);
        return label ? runtime::leading_number(label->text()) : 0.0;
    };
    view_settings.view_distance = runtime::to_long(label_number(0));
    view_settings.view_angle = label_number(1);
    view_settings.view_elevation = label_number(2);
    view_coefficients(view_settings.view_angle);
}

// A is not stored, so a stereo pass can turn the view while view_angle stays put. With A = 0 and
// elevation 30, p is 60 degrees, which gives c1 = 1, c2 = -0.5 and c4 = 0.866.
void view_coefficients(double A)
{
    const double pi = math_constants.pi;
    const double a = pi * A / 180.0;
    const double p = pi * (90.0 - view_settings.view_elevation) / 180.0;
    const double sA = std::sin(a), cA = std::cos(a);
    const double sP = std::sin(p), cP = std::cos(p);
    auto& c = view_settings.view_matrix;
    c[0] = static_cast<Single>(-sA);
    c[1] = static_cast<Single>(cA);
    c[2] = static_cast<Single>(-cA * cP);
    c[3] = static_cast<Single>(-sA * cP);
    c[4] = static_cast<Single>(sP);
    // c5 and c6 repeat c2 and c3 rather than using sin p: the depth row is
    // built that way and every stored view and test figure relies on it.
    c[5] = c[2];
    c[6] = c[3];
    c[7] = static_cast<Single>(-cP);
    c[8] = static_cast<Single>(view_settings.view_distance);
}

double stereo_shift()
{
    const double d = view_settings.view_distance / 1000.0;
    // Distance 1000 gives a shift of 8, distance 4000 gives 6.
    return 10.0 - 2.0 * (1.0 + (d - 1.0) / 3.0);
}

double stereo_turn()
{
    const double d = view_settings.view_distance / 1000.0;
    // Distance 1000 gives a turn of 0.5 degrees, distance 10000 gives 0.1.
    return 0.6 - (1.0 + 4.0 * (d - 1.0) / 9.0) / 10.0;
}
