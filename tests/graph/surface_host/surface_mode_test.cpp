// Surface mode and the hand-over: the rewrite into the control's syntax, the
// options surface mode disables and gives back, and the paste groups.
#include "surface_host_fixture.h"

#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/label.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <algorithm>
#include <vector>

// Everything up to the first "=" is dropped, then whole names are replaced whatever their case.
// The kind decides the variables: x becomes r for kind 1, a becomes theta for kind 2. So
// "y=exp(-x^2)" with kind 1 loses "y=", exp( becomes e^( and x becomes r, giving "e^(-r^2)".
TEST(SurfaceRewrite, WholeNamesBecomeTheControlsNames)
{
    struct Row {
        const char* text;
        std::int16_t kind;
        const char* caption;
    };
    // The rows for log and log10 also guard against replacing twice: log10 becomes log, which must
    // not then become ln. Names that merely contain a variable, such as ab and xa, stay whole.
    const std::vector<Row> rows = {
        {"z = SQR(X^2+Y^2)", 0, " sqrt(x^2+y^2)"}, // the blank after "=" stays
        {"z=tan(a)*r", 2, "tan(theta)*r"},
        {"z=atn(a)", 2, "arctan(theta)"},
        {"y=exp(-x^2)", 1, "e^(-r^2)"},
        {"y=sqrt(x)", 1, "sqrt(r)"},
        {"z=x*exp(y)", 0, "x*e^(y)"},                 // x stays x but for a surface of revolution
        {"sin(x)*cos(y)", 0, "sin(x)*cos(y)"},        // no "=": the whole text
        {"z = log(x) + LOG(y)", 0, " ln(x) + ln(y)"}, // graph's log is natural
        {"y = log10(x)", 1, " log(r)"},               // and its log10 the control's log
        {"z=sqrt(a)+arctan(a)+tan(ab)+xa", 2, "sqrt(theta)+arctan(theta)+tan(ab)+xa"},
        {"z=a=b", 2, "theta=b"}, // only the first "=" splits
        {"", 0, ""},
        // The exponent of a number is the control's upper-case E, typed
        // either way; other e's are the constant or part of a name.
        {"z = x*y/1E9", 0, " x*y/1E9"},
        {"z = x*y/1e9", 0, " x*y/1E9"},
        {"z=2.5e-3*x+1E+3*y", 0, "2.5E-3*x+1E3*y"}, // the control's E takes no "+"
        {"z=.5e2+5.E1-1e999", 0, ".5E2+5.E1-1E999"},
        {"y=1e2*x", 1, "1E2*r"},
        {"z=x2e3+e*x+2e+y+2ex+exp(1e1)", 0, "x2e3+e*x+2e+y+2ex+e^(1E1)"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(rewrite_surface_function(r.text, r.kind), r.caption) << r.text << " kind " << r.kind;
}

namespace {

// At least `count` boxes, all enabled or all disabled.
bool all_are(const std::vector<bool>& boxes, bool enabled, std::size_t count)
{
    // all_of is true for an empty list, so without the size check boxes that were not found would
    // pass as all enabled or all disabled.
    return boxes.size() >= count && std::all_of(boxes.begin(), boxes.end(), [enabled](bool b) { return b == enabled; });
}

} // namespace

class SurfaceMode : public SurfaceHostTest {
protected:
    // The four option combos and the toolbar buttons by key.
    std::vector<bool> combos_enabled()
    {
        return {main_window->ImageCombo1.enabled(), main_window->ImageCombo2.enabled(),
                main_window->ImageCombo3.enabled(), main_window->Combo1.enabled()};
    }
    bool button_enabled(const char* key)
    {
        // Toolbar buttons count from 1, and a null button is skipped.
        for (int i = 1; i <= main_window->Toolbar1().button_count(); ++i)
            if (forms::ToolbarButton* b = main_window->Toolbar1().button(i); b && b->key() == key)
                return b->enabled();
        // The failure is recorded here because the false returned would otherwise satisfy a check
        // that the button is disabled.
        ADD_FAILURE() << "no toolbar button " << key;
        return false;
    }
    // The range, factor and resolution boxes of a frame, enabled or not.
    std::vector<bool> entry_boxes(int frame)
    {
        std::vector<bool> out;
        // Not every frame has all six boxes. Those it lacks are left out, so the caller states how
        // many it expects: 6 for frame 0, 4 for frames 4, 5 and 6.
        for (const char* name : {"text4", "Text5", "Text8", "List1", "Text6", "Text7"})
            if (forms::Control* c = entry->control(name, frame))
                out.push_back(c->enabled());
        return out;
    }
    // A paste group is one label and four buttons in a row: label 1 with first 4 means Label8[1]
    // and Command1[4] to Command1[7]. Each button must agree with the label, whose state is
    // returned.
    bool paste_group_visible(int label, int first)
    {
        bool visible = entry->Label8[static_cast<std::size_t>(label)]->visible();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(entry->Command1[static_cast<std::size_t>(first + i)]->visible(), visible) << first + i;
        return visible;
    }
};

TEST_F(SurfaceMode, EnteringDisablesWhatDoesNotApplyAndLeavingGivesItBack)
{
    // Stereo, zoom, bounds and caption are all moved off their defaults first, so the values
    // checked after entering can come only from surface mode resetting them.
    drawing_options.stereo_type = 3;
    surface_form->KVOS1.call(u"ZoomIn");
    surface_view.view_bounds = {1, 2, 3, 4, 5};
    ASSERT_EQ(surface_form->KVOS1.put(u"Caption", com::Variant::string(u"x*y")), com::S_OK);
    entry->TabStrip1->select(1);
    entry->Check1[0]->box()->click();

    EXPECT_EQ(surface_view.surface_mode, 1);
    EXPECT_EQ(surface_view.surface_kind, 0);
    EXPECT_EQ(combos_enabled(), std::vector<bool>(4, false));
    for (const char* key : {"persp", "store", "mono", "Print", "Save"})
        EXPECT_FALSE(button_enabled(key)) << key;
    for (const char* key : {"plot", "surf", "help"})
        EXPECT_TRUE(button_enabled(key)) << key;
    EXPECT_TRUE(all_are(entry_boxes(0), false, 6)) << "frame 0";
    EXPECT_TRUE(all_are(entry_boxes(4), false, 4)) << "frame 4";
    // Frames 5 and 6 serve the other two surface boxes and keep their entries enabled.
    EXPECT_TRUE(all_are(entry_boxes(5), true, 4)) << "frame 5";
    EXPECT_TRUE(all_are(entry_boxes(6), true, 4)) << "frame 6";
    EXPECT_TRUE(surface_form->is_shown());
    EXPECT_EQ(text_property(u"Caption"), "") << "the surface waits for the next plot";
    EXPECT_EQ(drawing_options.stereo_type, 1);
    const std::array<float, 5> reset = {2.5f, -5, 5, -5, 5};
    EXPECT_EQ(surface_view.view_bounds, reset);
    // The group stays hidden until a function has been handed over, as there is no surface to
    // paste yet.
    EXPECT_FALSE(paste_group_visible(1, 4));

    // A hand-over shows the paste group; another tab ends surface mode.
    entry->Text1[0]->set_text("z = x*y");
    send_function_to_control(0);
    EXPECT_TRUE(paste_group_visible(1, 4));
    entry->TabStrip1->select(7);
    // The test never clicks the box again: changing the tab must clear it and undo everything that
    // entering did.
    EXPECT_EQ(entry->Check1[0]->value(), 0);
    EXPECT_EQ(surface_view.surface_mode, 0);
    EXPECT_FALSE(surface_form->is_shown());
    EXPECT_FALSE(paste_group_visible(1, 4));
    EXPECT_EQ(combos_enabled(), std::vector<bool>(4, true));
    for (const char* key : {"persp", "store", "mono", "Print", "Save"})
        EXPECT_TRUE(button_enabled(key)) << key;
    EXPECT_TRUE(all_are(entry_boxes(0), true, 6)) << "frame 0";
    EXPECT_TRUE(all_are(entry_boxes(4), true, 4)) << "frame 4";
    EXPECT_EQ(drawing_options.stereo_type, 1) << "no stereo until one is picked again";
}

TEST_F(SurfaceMode, LeavingKeepsTheStyleLockedForWideLines)
{
    main_window->ImageCombo1.set_value(1); // 2pt
    // The handler is called directly, as a pick in the combo would; it is what locks or frees the
    // style combo for the chosen width.
    main_window->ImageCombo1_Click();
    ASSERT_FALSE(main_window->ImageCombo2.enabled());
    // The first click enters surface mode, the second leaves it. Leaving must not simply enable
    // all four combos, since the style was already locked for another reason before entering.
    entry->Check1[0]->box()->click();
    entry->Check1[0]->box()->click();
    EXPECT_FALSE(main_window->ImageCombo2.enabled()) << "wide lines are always solid";
    EXPECT_TRUE(main_window->ImageCombo1.enabled());
    // The main window is shared and saved_global_sets does not cover its combos, so the width goes
    // back by hand, which also shows that the lock ends with it.
    main_window->ImageCombo1.set_value(0);
    main_window->ImageCombo1_Click();
    EXPECT_TRUE(main_window->ImageCombo2.enabled());
}

TEST_F(SurfaceMode, ClearingTheBoxHidesTheFormAndEachKindHandsOverItsOwnBox)
{
    struct Row {
        int box;
        int frame;
        int tab;
        const char* text;
        const char* caption;
        int label, first;
    };
    // Box, frame and tab numbers do not run in step: box 1 works with frame 6 and tab 7, box 2
    // with frame 5 and tab 6. The three paste groups together use all twelve corner buttons: 4 to
    // 7, 0 to 3 and 8 to 11.
    const std::vector<Row> rows = {
        {0, 0, 1, "z = SQR(X^2+Y^2)", " sqrt(x^2+y^2)", 1, 4},
        {1, 6, 7, "y=exp(-x^2)", "e^(-r^2)", 0, 0},
        {2, 5, 6, "z=tan(a)*r", "tan(theta)*r", 2, 8},
    };
    for (const Row& r : rows) {
        // The tab comes before the box, because changing the tab during surface mode ends it.
        entry->TabStrip1->select(r.tab);
        entry->Check1[static_cast<std::size_t>(r.box)]->box()->click();
        ASSERT_EQ(surface_view.surface_mode, 1) << r.text;
        entry->Text1[static_cast<std::size_t>(r.frame)]->set_text(r.text);
        // Goes through the plot button instead of calling send_function_to_control, so the route
        // from the toolbar to the control is tested too.
        main_window->Toolbar1().button(11)->click(); // plot
        EXPECT_EQ(text_property(u"Caption"), r.caption);
        // The program keeps the text as typed; only the control's caption gets the rewritten form.
        EXPECT_EQ(surface_view.surface_function_text, r.text);
        EXPECT_TRUE(paste_group_visible(r.label, r.first)) << r.text;
        // Clearing the box ends surface mode, so the next row starts outside it and can change the
        // tab.
        entry->Check1[static_cast<std::size_t>(r.box)]->box()->click();
        EXPECT_EQ(surface_view.surface_mode, 0);
        EXPECT_FALSE(surface_form->is_shown()) << r.text;
        EXPECT_FALSE(paste_group_visible(r.label, r.first)) << r.text;
    }
}
