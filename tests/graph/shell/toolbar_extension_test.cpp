// A main window too narrow for its toolbar: the extension button "»" shows
// what the bar has no room for, at every width, and what is picked there
// acts as on the bar. The pointer and keys come as a person's do.
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "graph/support/started_program_test.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"
#include "support/pixel_hash.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Runs `then` inside the menu's own loop once the menu is on the screen: the
// extension's menu holds the program until it closes, as a person's does.
class WhenShown : public QObject {
public:
    // The filter sits on the menu from here on, so build this object before the click that opens
    // the menu and keep it until the menu's loop has ended. Destroying it removes the filter and
    // drops a queued call that has not run yet.
    WhenShown(QMenu* menu, std::function<void(QMenu*)> then) : menu_(menu), then_(std::move(then))
    {
        menu->installEventFilter(this);
    }
    // Set when the Show event arrives, before `then` runs: it says that the menu showed, not that
    // the callback got to its end.
    bool ran = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == menu_ && e->type() == QEvent::Show && !ran) {
            ran = true;
            // Queued, so that `then` starts from the event loop after the Show event has been
            // dealt with, not in the middle of the menu being shown.
            QMetaObject::invokeMethod(
                this, [this] { then_(menu_); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QMenu* menu_;
    std::function<void(QMenu*)> then_;
};

// Matches the whole text and looks at this menu's own entries only; a line of a submenu has to be
// sought in that submenu. Null when nothing matches.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The menu must be on the screen: the click goes to its native window, at the middle of the
// entry's rectangle.
void click_entry(QMenu* menu, QAction* a)
{
    const QPoint at = menu->actionGeometry(a).center();
    QTest::mouseMove(menu->windowHandle(), at);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

class ToolbarExtension : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        forms::Responder::clear();
        bar = main->Toolbar1().bar();
        // Qt's own object name for the button that a QToolBar shows when its contents do not fit.
        extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(extension, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->windowHandle()));
    }
    void TearDown() override
    {
        if (const QScreen* s = main->screen())
            main->setGeometry(s->availableGeometry());
        main->showMaximized();
        QApplication::processEvents();
        main->Combo1.set_value(0);
        clear_picture();
        StartedProgramTest::TearDown();
    }
    void set_width(int pixels)
    {
        // A maximized window has to become a normal one before it can take a chosen width. The
        // events are then worked off so that the bar has laid itself out again before a test asks
        // what is hidden.
        main->showNormal();
        main->resize(pixels, 800);
        QApplication::processEvents();
    }
    // Opens the extension with a click and runs `inside` while its menu shows;
    // false when no menu showed.
    bool open_extension(std::function<void(QMenu*)> inside)
    {
        // With nothing behind the extension no click is made and `inside` never runs, so whatever
        // it was to fill stays as it was.
        QMenu* menu = extension->menu();
        if (!menu || !extension->isVisible() || !extension->isEnabled())
            return false;
        WhenShown shown(menu, [inside](QMenu* m) {
            inside(m);
            // Whatever was not picked, the menu goes as a person sends it away.
            if (m->isVisible())
                QTest::keyClick(m->windowHandle(), Qt::Key_Escape);
        });
        // The events left after the click are handled while `shown` is still alive, so a late Show
        // or a queued callback still finds it.
        click_on(extension);
        QApplication::processEvents();
        return shown.ran;
    }

    QToolBar* bar = nullptr;
    QToolButton* extension = nullptr;
};

} // namespace

TEST_F(ToolbarExtension, At600PixelsItShowsTheHiddenButtonsAndDrawTheGraphPlots)
{
    set_width(600);
    forms::ToolbarButton* plot = main->Toolbar1().button(11);
    ASSERT_TRUE(plot->button()->isHidden()) << "the bar has room for everything at 600 pixels";

    g->TabStrip1->select(7); // 2D, y = f(x)
    g->Text1[6]->set_text("y = sin(x)");
    g->text4[6]->set_text("-3");
    g->Text5[6]->set_text("3");
    g->Text8[6]->set_text("1");
    // Cleared after the boxes are filled, so that the pixels counted at the end come from the plot
    // picked in the menu.
    clear_picture();

    std::set<std::string> listed;
    const bool opened = open_extension([&](QMenu* m) {
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                listed.insert(a->text().toStdString());
        // Picked after the whole list has been noted down, because picking an entry closes the
        // menu.
        if (QAction* draw = entry(m, QStringLiteral("Draw the graph")))
            click_entry(m, draw);
    });
    ASSERT_TRUE(opened) << "pressing the extension button showed nothing";
    for (const char* hidden : {"Draw the graph", "Plot a SINGLE graph", "Print the display", "Save the function",
                               "Set up the surface view", "Help"})
        EXPECT_EQ(listed.count(hidden), 1u) << hidden << " is out of reach";
    EXPECT_GT(drawn_pixels(g->pic1->image()), 100) << "\"Draw the graph\" from the extension drew nothing";
}

TEST_F(ToolbarExtension, EveryButtonAndListIsOnTheBarOrBehindTheExtensionAtEveryWidth)
{
    forms::Toolbar& tb = main->Toolbar1();
    for (int width : {1400, 900, 600, 450, 300, 200}) {
        set_width(width);
        std::set<std::string> listed;
        // The result is left unchecked because a wide bar may need no extension. `listed` is then
        // empty, and the checks below hold only if everything is on the bar itself.
        open_extension([&](QMenu* m) {
            for (QAction* a : m->actions())
                listed.insert(a->text().toStdString());
        });
        for (int i = 1; i <= tb.button_count(); ++i) {
            forms::ToolbarButton* b = tb.button(i);
            if (b->tooltip().empty())
                continue; // a place: its list control is checked below
            EXPECT_TRUE(!b->button()->isHidden() || listed.count(b->tooltip()))
                << b->tooltip() << " is out of reach at " << width << " pixels";
        }
        // The parent is asked because Qt's isHidden() tells only of a widget hidden itself: a list
        // inside a hidden parent would still answer false.
        for (forms::ComboBox* c : {&main->ImageCombo1, &main->ImageCombo2, &main->ImageCombo3, &main->Combo1})
            EXPECT_TRUE(!c->widget()->parentWidget()->isHidden() || listed.count(c->tooltip()))
                << c->tooltip() << " is out of reach at " << width << " pixels";
    }
}

TEST_F(ToolbarExtension, AListBehindTheExtensionPicksAsItsOwnLinesDo)
{
    set_width(300);
    ASSERT_TRUE(main->Combo1.widget()->parentWidget()->isHidden());
    // An ASSERT inside the lambda leaves the lambda, not the test. `picked` is set as its last
    // step, so it shows that none of them gave up early.
    bool picked = false;
    open_extension([&](QMenu* m) {
        QAction* axes = entry(m, QStringLiteral("Select axes"));
        ASSERT_NE(axes, nullptr);
        ASSERT_NE(axes->menu(), nullptr);
        click_entry(m, axes);
        QMenu* lines = axes->menu();
        // The submenu need not be open when the click returns, and its entries can be clicked only
        // once it shows.
        ASSERT_TRUE(QTest::qWaitFor([lines] { return lines->isVisible(); }));
        QAction* scaled = entry(lines, QStringLiteral("Scaled axes"));
        ASSERT_NE(scaled, nullptr);
        EXPECT_FALSE(scaled->isChecked());
        click_entry(lines, scaled);
        picked = true;
    });
    EXPECT_TRUE(picked);
    // Both are checked: the line shown in the list, and the option it sets, which shows that the
    // pick was acted on and not merely displayed.
    EXPECT_EQ(main->Combo1.value(), 1);
    EXPECT_EQ(drawing_options.axes_option, 1);
}
