/*
 * Gives each surface test the one started program with a newly made control, and tidies up after
 * it. SetUp saves the global sets, finds the three forms and creates the control from the start-up
 * registry; TearDown leaves surface mode, hides the forms and then restores the sets. The helpers
 * read the control's properties by name or cut a part out of the program's picture.
 */
#include "surface_host_fixture.h"

#include "graph/support/started_program.h"
#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"

#include "platform/forms/tab_strip.h"

#include <QString>

#include <cstdlib>

void SurfaceHostTest::SetUp()
{
    main_window = &started_program();
    saved_ = std::make_unique<saved_global_sets>();
    // The count runs on across tests, so TearDown compares with this value instead of zero.
    unanswered_before_ = forms::Responder::unanswered();
    entry = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    surface_form = dynamic_cast<PX_surf_plot*>(registries.forms_registry[form_slot::PX_surf_plot]);
    setup_form = dynamic_cast<PX_surf_setup*>(registries.forms_registry[form_slot::PX_surf_setup]);
    ASSERT_TRUE(entry && surface_form && setup_form);
    tab_before_ = entry->TabStrip1->selected_index();
    // Every test starts from the control as the form loads it, from the
    // registry the program started with (other tests point elsewhere).
    const char* current = std::getenv("PLOTWISE_REGISTRY_DIR");
    // Copied because setenv may invalidate what getenv returned.
    const std::string before = current ? current : "";
    ::setenv("PLOTWISE_REGISTRY_DIR", started_program_registry().c_str(), 1);
    const com::HRESULT made = surface_form->KVOS1.create(surface_control::class_id,
                                                         surface_control::saved_properties());
    ::setenv("PLOTWISE_REGISTRY_DIR", before.c_str(), 1);
    // Checked after the variable is back: a failed ASSERT returns at once and would leave it
    // changed for later tests.
    ASSERT_EQ(made, com::S_OK) << surface_form->KVOS1.why_not();
    surface_form->ContCheck.set_value(1);
    if (auto* pic1 = registries.picture_registry[picture_slot::pic1])
        pic1->clear_picture();
}

void SurfaceHostTest::TearDown()
{
    // The tab the test found in front again, with its frame.
    entry->TabStrip1->select(tab_before_);
    leave_surface_mode();
    surface_form->hide_form();
    setup_form->hide_form();
    EXPECT_EQ(forms::Responder::unanswered(), unanswered_before_);
    // Comes last, since leaving surface mode itself writes to the global sets.
    saved_.reset();
}

std::string SurfaceHostTest::text_property(std::u16string_view name)
{
    com::Variant v;
    EXPECT_TRUE(surface_control::get(name, com::VT_BSTR, v));
    // A value of another type gives an empty string.
    return v.vt == com::VT_BSTR ? QString::fromStdU16String(std::u16string(com::bstr_view(v.bstrVal))).toStdString()
                                : std::string();
}

double SurfaceHostTest::number_property(std::u16string_view name)
{
    com::Variant v;
    EXPECT_TRUE(surface_control::get(name, com::VT_R8, v));
    // A value of another type gives -1.
    return v.vt == com::VT_R8 ? v.dblVal : -1;
}

bool SurfaceHostTest::flag_property(std::u16string_view name)
{
    com::Variant v;
    EXPECT_TRUE(surface_control::get(name, com::VT_BOOL, v));
    // COM's true is -1, not 1, so the test is against VARIANT_FALSE.
    return v.vt == com::VT_BOOL && v.boolVal != com::VARIANT_FALSE;
}

QImage SurfaceHostTest::drawing_part(double x1, double y1, double x2, double y2)
{
    auto* pic1 = registries.picture_registry[picture_slot::pic1];
    const QPoint a(static_cast<int>(pic1->pixel_x(x1)), static_cast<int>(pic1->pixel_y(y1)));
    const QPoint b(static_cast<int>(pic1->pixel_x(x2)), static_cast<int>(pic1->pixel_y(y2)));
    // The corners may be given in either order, and a picture's y may grow upwards; normalized()
    // puts them right before the copy.
    return pic1->image().copy(QRect(a, b).normalized());
}
