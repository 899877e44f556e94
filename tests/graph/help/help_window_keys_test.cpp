// The help window covers the top left of the main window and, without a
// window manager, has no frame: a viewer's keys, Escape and Ctrl+W, pressed
// as a person presses them, close it.
#include "graph/shell/PX_mdi.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "platform/com/scratch_registry.h"
#include "support/responder.h"
#include "platform/forms/toolbar.h"
#include "platform/system/help_engine.h"
#include "platform/system/help_viewer.h"
#include "platform/system/html_help.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(HelpWindowKeys, EscapeAndCtrlWCloseIt)
{
    ScratchRegistry registry;
    PX_mdi& main = started_program();
    forms::Responder::clear();
    struct Row {
        const char* item; // the help menu's item: the focus starts in its tab
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {
        {"cont", Qt::Key_Escape, Qt::NoModifier},
        {"find", Qt::Key_Escape, Qt::NoModifier},
        {"index", Qt::Key_W, Qt::ControlModifier},
        {"cont", Qt::Key_W, Qt::ControlModifier},
    };
    for (const Row& row : rows) {
        main.Toolbar1().button(18)->click_menu_item(row.item);
        auto open = help_engine::open_viewers();
        ASSERT_EQ(open.size(), 1u) << row.item;
        QPointer<help_engine::HelpViewer> viewer = open.front();
        ASSERT_TRUE(window_takes_keys(viewer)) << row.item;
        press_key(row.key, row.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer || !viewer->isVisible(); }))
            << row.item << ": the key left the help window open";
        EXPECT_TRUE(help_engine::open_viewers().empty() || !help_engine::open_viewers().front()->isVisible());
        HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
        QApplication::processEvents();
    }
    EXPECT_EQ(forms::Responder::unanswered(), 0);
}
