// The entry form as the real start-up leaves it.
#include "graph/shell/PX_graph.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PX_graph& started_entry_form()
{
    // Called for its effect and before the lookup, because the registry is read for the form of
    // the started program.
    started_program();
    // The cast gives null both for an empty slot and for a form of another class. Either case
    // becomes an exception that fails the test with a message, instead of a null reference.
    auto* g = dynamic_cast<PX_graph*>(registries.forms_registry[1]);
    if (!g)
        throw std::logic_error("the entry form is not in the forms registry");
    return *g;
}

} // namespace

TEST(EntryStartUp, FrameZeroIsInFrontWithFilledListsAndNoSurfaceMode)
{
    PX_graph& g = started_entry_form();
    // As start-up left them: other tests select tabs and fill lists later.
    const startup_state& s = state_after_startup();
    const auto& look = s.entry_form;
    EXPECT_EQ(s.function_settings.graph_type, 0);
    // Tabs count from 1, so tab 1 goes with graph_type 0 above.
    EXPECT_EQ(look.selected_tab, 1);
    EXPECT_EQ(look.tooltip_0, "3D, Cartesian surface with hidden line.");
    EXPECT_TRUE(look.tab_strip_visible);
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(look.frame_visible[k], k == 0) << k;
        // Every frame lies over the tab strip's client area.
        EXPECT_EQ(g.Frame1[k]->left(), g.TabStrip1->client_left());
        EXPECT_EQ(g.Frame1[k]->top(), g.TabStrip1->client_top());
        EXPECT_EQ(g.Frame1[k]->width(), g.TabStrip1->client_width());
        EXPECT_EQ(g.Frame1[k]->height(), g.TabStrip1->client_height());
        EXPECT_EQ(look.list_count[k], k == 0 || k == 1 || k == 3 || k == 5 ? 4 : 5) << k;
        // The first nine registry slots hold the resolution lists, indexed by kind.
        EXPECT_EQ(registries.control_registry[k], g.List1[k]) << k;
    }
    EXPECT_EQ(look.list_5_first, "64 x 16");
    EXPECT_EQ(look.list_7_first, "128");
    EXPECT_EQ(s.tables.resolution_texts, (std::vector<std::string>{"128", "256", "512", "1024", "2048"}));

    EXPECT_EQ(s.surface_view.surface_mode, 0);
    EXPECT_EQ(look.surface_boxes, (std::array<int, 3>{0, 0, 0}));
    // An array initialised with empty braces is all false, so this expects every label to be
    // hidden; the next line does the same for the twelve buttons.
    EXPECT_EQ(look.surface_labels_visible, (std::array<bool, 3>{}));
    EXPECT_EQ(look.corner_buttons_visible, (std::array<bool, 12>{}));
    // The registry slots the surface hosting reads point at this form's controls.
    EXPECT_EQ(registries.control_registry[39], g.Check1[0]);
    EXPECT_EQ(registries.control_registry[45], g.Check1[1]);
    EXPECT_EQ(registries.control_registry[9], g.Check1[2]);
    EXPECT_EQ(registries.control_registry[14], g.Label8[1]);
    EXPECT_EQ(registries.control_registry[10], g.Command1[4]);
    EXPECT_EQ(registries.picture_registry[0], g.pic1);
}

TEST(EntryStartUp, PressesOnTheDrawingUncoverAndCoverIt)
{
    PX_graph& g = started_entry_form();
    forms::Form* persp = registries.forms_registry[8];
    ASSERT_NE(persp, nullptr);
    // Recorded rather than assumed, since the program is shared and an earlier test may have left
    // the dialog either way. The presses must not change it.
    const bool persp_shown = persp->is_shown();
    // The first press uncovers the drawing and the second covers it, so the frames must be showing
    // on entry and are showing again for the tests that follow.
    for (bool shown_after : {false, true}) {
        const QPointF at(20, 20);
        // A right press with Shift, so the toggle is shown not to depend on the left button or on
        // a press without modifiers.
        QMouseEvent e(QEvent::MouseButtonPress, at, g.pic1->widget()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
        QApplication::sendEvent(g.pic1->widget(), &e);
        EXPECT_EQ(status_flags.frames_shown, shown_after ? PX_main::True : PX_main::False);
        EXPECT_EQ(g.TabStrip1->visible(), shown_after);
        // The frame in front, whichever kind an earlier test left in the settings.
        EXPECT_EQ(g.Frame1[static_cast<std::size_t>(g.front_frame())]->visible(), shown_after);
        EXPECT_EQ(persp->is_shown(), persp_shown) << "a hidden viewpoint dialog stays hidden";
    }
}

TEST(EntryStartUp, TheProgramStartsWithTheKeyboardInTheFirstFunctionBoxAfterItsPrefix)
{
    const startup_state::keyboard_t& k = state_after_startup().keyboard;
    EXPECT_TRUE(k.window_took) << "the main window never took the keyboard";
    EXPECT_EQ(k.control, "Text1(0)");
    // The prefix has two spaces, so "z  =" is four characters long and caret position 4 lies right
    // behind the equals sign. With nothing selected, typing extends the prefix instead of
    // replacing it.
    EXPECT_EQ(k.caret, 4) << "after \"z  =\"";
    EXPECT_FALSE(k.selected);
}
