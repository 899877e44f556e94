#include "platform/forms/toolbar.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

// A button disabled where it stands on the bar is disabled where the bar's
// extension lists it too; the extension lists the bar's actions.
TEST(Toolbar, AButtonDisabledOnTheBarIsDisabledBehindTheExtension)
{
    QToolBar bar;
    forms::Toolbar tb(&bar);
    forms::ToolbarButton& plot = tb.add_button("plot", "Draw the graph", QIcon());
    QAction* action = nullptr;
    for (QAction* a : bar.actions())
        if (a->text() == "Draw the graph")
            action = a;
    ASSERT_NE(action, nullptr) << "the button is no action of the bar, so the extension cannot list it";
    bar.findChild<QToolButton*>("plot")->setEnabled(false);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(plot.enabled());
    bar.findChild<QToolButton*>("plot")->setEnabled(true);
    EXPECT_TRUE(action->isEnabled());
    plot.set_enabled(false);
    EXPECT_FALSE(bar.findChild<QToolButton*>("plot")->isEnabled());
}
