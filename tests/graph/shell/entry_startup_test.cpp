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
    started_program();
    auto* g = dynamic_cast<PX_graph*>(registries.forms_registry[1]);
    if (!g)
        throw std::logic_error("the entry form is not in the forms registry");
    return *g;
}

} // namespace

TEST(EntryStartUp, FrameZeroIsInFrontWithFilledListsAndNoSurfaceMode)
{
    PX_graph& g = started_entry_form();
    EXPECT_EQ(function_settings.graph_type, 0);
    EXPECT_EQ(g.TabStrip1->selected_index(), 1);
    EXPECT_EQ(g.Label7[0]->text(), "3D, Cartesian surface with hidden line.");
    EXPECT_TRUE(g.TabStrip1->visible());
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(g.Frame1[k]->visible(), k == 0) << k;
        // Every frame lies over the tab strip's client area.
        EXPECT_EQ(g.Frame1[k]->left(), g.TabStrip1->client_left());
        EXPECT_EQ(g.Frame1[k]->top(), g.TabStrip1->client_top());
        EXPECT_EQ(g.Frame1[k]->width(), g.TabStrip1->client_width());
        EXPECT_EQ(g.Frame1[k]->height(), g.TabStrip1->client_height());
        EXPECT_EQ(g.List1[k]->list_count(), k == 0 || k == 1 || k == 3 || k == 5 ? 4 : 5) << k;
        EXPECT_EQ(registries.control_registry[k], g.List1[k]) << k;
    }
    EXPECT_EQ(g.List1[5]->list_item(0), "64 x 16");
    EXPECT_EQ(g.List1[7]->list_item(0), "128");
    EXPECT_EQ(tables.resolution_texts, (std::vector<std::string>{"128", "256", "512", "1024", "2048"}));

    EXPECT_EQ(surface_view.surface_mode, 0);
    for (forms::CheckBox* c : g.Check1)
        EXPECT_EQ(c->value(), 0);
    for (forms::Label* l : g.Label8)
        EXPECT_FALSE(l->visible());
    for (forms::CommandButton* b : g.Command1)
        EXPECT_FALSE(b->visible());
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
    const bool persp_shown = persp->is_shown();
    for (bool shown_after : {false, true}) {
        const QPointF at(20, 20);
        QMouseEvent e(QEvent::MouseButtonPress, at, g.pic1->widget()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::ShiftModifier);
        QApplication::sendEvent(g.pic1->widget(), &e);
        EXPECT_EQ(status_flags.frames_shown, shown_after ? PX_main::True : PX_main::False);
        EXPECT_EQ(g.TabStrip1->visible(), shown_after);
        EXPECT_EQ(g.Frame1[static_cast<std::size_t>(function_settings.graph_type)]->visible(), shown_after);
        EXPECT_EQ(persp->is_shown(), persp_shown) << "a hidden viewpoint dialog stays hidden";
    }
}
