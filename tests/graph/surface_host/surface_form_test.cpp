// The surface form: its buttons move the control's view and the program's
// mirror of it alike, its box switches the continuity check, and a missing
// control leaves the program running without surface plots.
#include "surface_host_fixture.h"

#include "graph/state/mesage_box.h"
#include "graph/support/message_boxes.h"
#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "support/responder.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

using forms::Responder;

class SurfaceForm : public SurfaceHostTest {};

// Each row starts from the reset view, presses its buttons in order and compares the mirrored step
// and bounds. Zooming halves or doubles the step and the range about its centre. A shift moves
// both bounds of one axis by the current step, upwards for the Minus buttons and downwards for the
// Plus buttons.
TEST_F(SurfaceForm, TheMirrorFollowsEveryShiftAndZoom)
{
    struct Row {
        std::vector<const char*> buttons;
        std::array<float, 5> bounds; // step, x min, x max, y min, y max
    };
    // The row that zooms out, shifts and zooms in shows why order matters: zooming out gives step
    // 5 and y from -10 to 10, btnMinusY moves y to -5 to 15, and zooming in halves that about its
    // centre 5, giving 0 to 10 with step 2.5.
    const std::vector<Row> rows = {
        {{}, {2.5f, -5, 5, -5, 5}},
        {{"btnZoomIn"}, {1.25f, -2.5f, 2.5f, -2.5f, 2.5f}},
        {{"btnZoomOut"}, {5, -10, 10, -10, 10}},
        {{"btnMinusX"}, {2.5f, -2.5f, 7.5f, -5, 5}},
        {{"btnPlusX"}, {2.5f, -7.5f, 2.5f, -5, 5}},
        {{"btnMinusY"}, {2.5f, -5, 5, -2.5f, 7.5f}},
        {{"btnPlusY"}, {2.5f, -5, 5, -7.5f, 2.5f}},
        {{"btnZoomIn", "btnPlusX"}, {1.25f, -3.75f, 1.25f, -2.5f, 2.5f}},
        {{"btnZoomOut", "btnMinusY", "btnZoomIn"}, {2.5f, -5, 5, 0, 10}},
        {{"btnZoomIn", "btnZoomIn", "btnMinusX", "btnMinusY"}, {0.625f, -0.625f, 1.875f, -0.625f, 1.875f}},
        {{"btnZoomIn", "btnMinusX", "btnPlusY", "btnReset"}, {2.5f, -5, 5, -5, 5}},
    };
    // Turns surface mode on once for all rows; the fixture's TearDown leaves it again.
    entry->Check1[0]->box()->click();
    for (const Row& r : rows) {
        reset_view();
        std::string sequence;
        for (const char* b : r.buttons) {
            dynamic_cast<forms::CommandButton*>(surface_form->control(b))->click();
            sequence += std::string(b) + " ";
        }
        // Comparing floats with == holds here: halving, doubling and adding these small binary
        // fractions is exact.
        EXPECT_EQ(surface_view.view_bounds, r.bounds) << sequence;
    }
}

TEST_F(SurfaceForm, ContinuityBoxSwitchesTheControlsCheck)
{
    ASSERT_EQ(surface_form->ContCheck.value(), 1) << "checked when the form loads";
    // The flag is read from the control, not from the box, so the box's click handler is what gets
    // tested. Two clicks cover both directions.
    EXPECT_TRUE(flag_property(u"ContinuityCheck"));
    surface_form->ContCheck.box()->click();
    EXPECT_FALSE(flag_property(u"ContinuityCheck"));
    surface_form->ContCheck.box()->click();
    EXPECT_TRUE(flag_property(u"ContinuityCheck"));
}

TEST_F(SurfaceForm, PrintRequestsTheSurfaceViewPage)
{
    int requests = 0;
    PX_main::Integer mode_seen = 0;
    // A separate form is made so that the test can pass its own print callback. The callback notes
    // the mode at the moment of the request, which shows that the form sets it before asking for
    // the print and not after.
    PX_surf_plot form(nullptr, [&] {
        ++requests;
        mode_seen = print_settings.print_mode;
    });
    const PX_main::Integer before = print_settings.print_mode;
    // Starting from 0 makes sure that the 2 seen comes from the click. The old mode is put back by
    // hand below, as saved_global_sets does not hold print_settings.
    print_settings.print_mode = 0;
    form.Command1.click();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(mode_seen, 2);
    print_settings.print_mode = before;
}

namespace {

// A surface form made while the component registry is the one in folder.
std::unique_ptr<PX_surf_plot> form_over_registry(const QString& folder)
{
    const char* old = std::getenv("PLOTWISE_REGISTRY_DIR");
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    const std::string previous = old ? old : "";
    ::setenv("PLOTWISE_REGISTRY_DIR", folder.toLocal8Bit().constData(), 1);
    // The form tries to make its control while being constructed, so the variable has to point at
    // the folder only for this line.
    auto form = std::make_unique<PX_surf_plot>(nullptr, nullptr);
    ::setenv("PLOTWISE_REGISTRY_DIR", previous.c_str(), 1);
    return form;
}

// Raises the program's note on a missing control, the form's site standing
// in the control's slot; its text and title.
std::pair<std::string, std::string> missing_control_note(PX_surf_plot& lonely)
{
    // The slot is shared with the whole program, so its control is kept and put back before
    // returning.
    forms::Control* kept = registries.control_registry[control_slot::KVOS1];
    registries.control_registry[control_slot::KVOS1] = &lonely.KVOS1;
    std::string text, title;
    // Pushed before the note is raised, since the answer has to be ready when the box comes up. It
    // reads the box while it is open, then closes it with Command1. It captures locals by
    // reference, so it must have run before this function returns.
    Responder::push([&](QWidget*) {
        mesage_box& f = message_box_form();
        text = f.Label1.text();
        title = f.caption();
        Responder::click(&f, "Command1");
    });
    surface_control::report_if_missing();
    registries.control_registry[control_slot::KVOS1] = kept;
    return {text, title};
}

} // namespace

TEST_F(SurfaceForm, WithoutTheLibraryGraphSaysOnceHowToRegisterItAndKeepsTheBoxesDisabled)
{
    // An empty folder stands for a machine on which the library was never registered.
    QTemporaryDir empty;
    std::unique_ptr<PX_surf_plot> form = form_over_registry(empty.path());
    PX_surf_plot& lonely = *form;
    EXPECT_FALSE(lonely.KVOS1.created());
    EXPECT_NE(lonely.KVOS1.why_not().find("not registered"), std::string::npos) << lonely.KVOS1.why_not();

    const auto [text, title] = missing_control_note(lonely);
    // missing_control_note has put the real control back, so the slot is changed again here: the
    // steps below must meet the control that could not be made.
    forms::Control* kept = registries.control_registry[control_slot::KVOS1];
    registries.control_registry[control_slot::KVOS1] = &lonely.KVOS1;
    EXPECT_NE(text.find("Surface plots are not available"), std::string::npos) << text;
    EXPECT_NE(text.find("zelvar-register"), std::string::npos) << text;
    EXPECT_NE(text.find("libzelvar.so"), std::string::npos) << text;
    EXPECT_EQ(title, "SURFACE PLOTS");
    // The boxes belong to the entry form that all tests share, so they are enabled again at the
    // end of the test.
    for (std::size_t box : {0u, 1u, 2u})
        EXPECT_FALSE(entry->Check1[box]->enabled()) << box;

    // Nothing that would reach the control fails for want of it.
    set_surface_mode(1);
    entry->Text1[0]->set_text("z = x*y");
    send_function_to_control(0);
    reset_view();
    // The buttons are those of the program's own form; only the slot holds the site without a
    // control. These steps have no checks of their own and pass by running through.
    surface_form->btnZoomIn.click();
    surface_form->ContCheck.box()->click();
    set_surface_mode(0);

    registries.control_registry[control_slot::KVOS1] = kept;
    surface_control::report_if_missing(); // with the control there is nothing to say
    for (forms::CheckBox* box : entry->Check1)
        box->set_enabled(true);
}

TEST_F(SurfaceForm, ADamagedRegistryIsNamedAsDamagedWithTheWayOut)
{
    QTemporaryDir folder;
    const std::string hive = folder.filePath("classes_root.hive").toStdString();
    std::string garbage;
    // A fixed pattern, so that the file can be compared byte for byte later: it starts 7, 38, 69.
    // As 31 is odd, each run of 256 bytes holds every byte value once.
    for (int i = 0; i < 2048; ++i)
        garbage += static_cast<char>((i * 31 + 7) % 256);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // form reads the registry.
    std::ofstream(hive, std::ios::binary) << garbage;
    std::unique_ptr<PX_surf_plot> lonely = form_over_registry(folder.path());
    EXPECT_FALSE(lonely->KVOS1.created());
    // The failure code sets a damaged registry apart from an unregistered library; the note's text
    // must keep the two apart as well.
    EXPECT_EQ(lonely->KVOS1.failure(), com::REGDB_E_CORRUPT);

    const auto [text, title] = missing_control_note(*lonely);
    EXPECT_EQ(title, "SURFACE PLOTS");
    EXPECT_NE(text.find("Surface plots are not available: the component registry file " + hive + " is damaged"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Move that file aside, register Zelvar again with"), std::string::npos) << text;
    EXPECT_NE(text.find("zelvar-register"), std::string::npos) << text;
    EXPECT_EQ(text.find("not registered"), std::string::npos) << text;
    // Reads the whole file back to show that the failed attempt neither repaired nor replaced it.
    std::ifstream in(hive, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage) << "the file is left as it was";
    for (forms::CheckBox* box : entry->Check1)
        box->set_enabled(true);
}

TEST_F(SurfaceForm, StartUpLoadsTheControlInItsSlotPlacedAndActiveInItsForm)
{
    // SetUp has called create on this site again, so place, size and activation are checked on
    // that newly made control, in the same KVOS1 member that start-up put in the slot.
    EXPECT_EQ(registries.control_registry[control_slot::KVOS1], &surface_form->KVOS1);
    EXPECT_EQ(surface_control::site(), &surface_form->KVOS1);
    EXPECT_EQ(surface_form->KVOS1.left(), 200);
    EXPECT_EQ(surface_form->KVOS1.top(), 200);
    EXPECT_EQ(surface_form->KVOS1.width(), 8000);
    EXPECT_EQ(surface_form->KVOS1.height(), 8000);
    QWidget* window = surface_form->KVOS1.control_window();
    ASSERT_NE(window, nullptr) << "the control is active in place";
    EXPECT_EQ(window->parentWidget(), surface_form->KVOS1.widget());
    EXPECT_EQ(window->size(), surface_form->KVOS1.widget()->size()) << "and fills its place";
    EXPECT_FALSE(surface_form->is_shown()) << "the form waits for surface mode";
}
