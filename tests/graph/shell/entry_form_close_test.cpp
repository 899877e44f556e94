// The entry form is the program's work area for the whole run: the close
// button of its child window's title bar, pressed as a person presses it,
// leaves it in place, minimising and restoring work as they always did, and
// a plot still draws afterwards.
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "graph/support/started_program_test.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"
#include "support/pixel_hash.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <gtest/gtest.h>


namespace {

// Where a button of a child window's title bar stands, in the window's own
// pixels, found as the child window lays out its title bar.
QPoint title_bar_button(QMdiSubWindow* frame, QStyle::SubControl button)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(frame);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = frame->windowFlags();
    opt.titleBarState = frame->windowState();
    opt.text = frame->windowTitle();
    QStyle* style = frame->style();
    const bool border = !(frame->windowFlags() & Qt::FramelessWindowHint) &&
                        !style->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, frame);
    const int edge = border ? 4 : 0;
    opt.rect = QRect(edge, edge, frame->width() - 2 * edge, style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, frame));
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, frame).center();
}

void click_title_bar(QMdiSubWindow* frame, QStyle::SubControl button)
{
    click_on(frame, title_bar_button(frame, button));
    QApplication::processEvents();
}

// Counts the requests to close a window.
class CloseRequests : public QObject {
public:
    explicit CloseRequests(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ++count;
        return false;
    }
};

class EntryFormClose : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        forms::Responder::clear();
        frame = g->mdi_frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->windowHandle()));
        // As a person finds it: nothing popped up over it, the work area in front.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (frame->isMinimized())
            frame->showNormal();
        g->bring_to_front();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Whatever the test left, the work area comes back for the next one.
        if (frame->isMinimized() || frame->isHidden())
            frame->showNormal();
        g->show_form();
        clear_picture();
        StartedProgramTest::TearDown();
    }
    QMdiSubWindow* frame = nullptr;
};

} // namespace

TEST_F(EntryFormClose, TheCloseButtonLeavesTheWorkAreaAndAPlotStillDraws)
{
    {
        CloseRequests requests(frame);
        click_title_bar(frame, QStyle::SC_TitleBarCloseButton);
        EXPECT_EQ(requests.count, 1) << "the click missed the close button";
    }
    EXPECT_TRUE(frame->isVisible()) << "the close button ended the work area";
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(g->is_shown());

    // Minimising and restoring go on as before, from the title bar's buttons.
    click_title_bar(frame, QStyle::SC_TitleBarMinButton);
    EXPECT_TRUE(frame->isMinimized()) << "the minimise button did nothing; the child window stands at "
                                      << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width()
                                      << "x" << frame->height() << ", state " << frame->windowState().toInt();
    click_title_bar(frame, frame->isMinimized() ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMinButton);
    EXPECT_FALSE(frame->isMinimized()) << "the restore button did nothing";
    EXPECT_TRUE(g->isVisible());

    // A function typed after the close attempt draws from the toolbar.
    g->TabStrip1->select(7); // 2D, y = f(x)
    g->Text1[6]->set_text("y = sin(x)");
    g->text4[6]->set_text("-3");
    g->Text5[6]->set_text("3");
    g->Text8[6]->set_text("1");
    clear_picture();
    ASSERT_EQ(drawn_pixels(g->pic1->image()), 0);
    click_on(main->Toolbar1().button(11)->button());
    QApplication::processEvents();
    EXPECT_GT(drawn_pixels(g->pic1->image()), 100) << "\"Draw the graph\" drew nothing";
}
