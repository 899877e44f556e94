// The About box has no button and, without a window manager, no title bar:
// Escape, pressed as a person presses it, closes it.
#include "graph/help/PX_about.h"
#include "graph/shell/PX_mdi.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "support/responder.h"
#include "platform/forms/toolbar.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(AboutBoxKeys, EscapeClosesIt)
{
    PX_mdi& main = started_program();
    forms::Responder::clear();
    bool had_keys = false, closed_by_escape = false;
    forms::Responder::push([&](QWidget* modal) {
        had_keys = window_takes_keys(modal);
        press_key(Qt::Key_Escape);
        QCoreApplication::processEvents();
        closed_by_escape = !modal->isVisible();
        // A box Escape left up is closed here, so that the test ends.
        if (!closed_by_escape)
            forms::Responder::close(modal);
    });
    main.Toolbar1().button(18)->click_menu_item("about");
    EXPECT_TRUE(had_keys);
    EXPECT_TRUE(closed_by_escape);
    EXPECT_EQ(forms::Responder::pending(), 0u);
}
