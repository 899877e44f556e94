// The entry form from the keyboard, on the road a person takes: a click on
// a kind's tab, then keys. The first function box has the keyboard, ready
// for the function after its prefix; Tab into a function box takes its
// function and never the prefix the program needs.
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/state/program_state.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "graph/support/started_program_test.h"
#include "graph/support/window_stack.h"
#include "platform/forms/frame.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "support/responder.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::Responder;

namespace {

class EntryFormKeys : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (!status_flags.frames_shown)
            g->pic1_MouseDown(1, 0, 0, 0);
        for (std::size_t k = 0; k < PX_graph::frame_count; ++k)
            for (forms::TextBox* b : {g->Text1[k], g->Text2[k], g->Text3[k]})
                if (b)
                    texts_before_.emplace_back(b, b->text());
        bring_window_forward(main);
        ASSERT_TRUE(window_takes_keys(main));
    }
    void TearDown() override
    {
        for (const auto& [box, text] : texts_before_)
            box->set_text(text);
        StartedProgramTest::TearDown();
    }
    // A click on the tab of a kind (0-8), as a person chooses it.
    void choose_kind(int kind)
    {
        QTabBar* tabs = g->TabStrip1->tabs();
        Responder::click_at(tabs, tabs->tabRect(kind).center());
        ASSERT_EQ(function_settings.graph_type, kind);
    }
    static std::string focused()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("nothing");
    }


private:
    std::vector<std::pair<forms::TextBox*, std::string>> texts_before_;
};

} // namespace

TEST_F(EntryFormKeys, AChosenKindTakesTypingIntoItsFirstBoxAfterThePrefix)
{
    struct Row {
        int kind;
        const char* box; // as it stands
        const char* typed;
        const char* after;
    };
    const Row rows[] = {
        {6, "y =", "sin(x)", "y =sin(x)"},
        {0, "z  =", "x*y", "z  =x*y"},
        {1, "x =", "u", "x =u"},
        {7, "r = 1", "+a", "r = +a1"}, // the caret before what follows the prefix
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        forms::TextBox& box = *g->Text1[static_cast<std::size_t>(r.kind)];
        box.set_text(r.box);
        choose_kind(r.kind);
        EXPECT_EQ(QApplication::focusWidget(), box.widget()) << "the keyboard is in " << focused();
        EXPECT_FALSE(box.edit()->hasSelectedText());
        Responder::keys(r.typed);
        EXPECT_EQ(box.text(), r.after);
    }
}

TEST_F(EntryFormKeys, TabIntoAFunctionBoxTakesItsFunctionAndKeepsThePrefix)
{
    forms::TextBox& x = *g->Text1[1];
    forms::TextBox& y = *g->Text2[1];
    x.set_text("x =");
    y.set_text("y = cos(v)");
    choose_kind(1);
    ASSERT_EQ(QApplication::focusWidget(), x.widget()) << "the keyboard is in " << focused();
    Responder::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), y.widget()) << "Tab went to " << focused();
    EXPECT_EQ(y.edit()->selectedText().toStdString(), "cos(v)");
    Responder::keys("sin(u)");
    EXPECT_EQ(y.text(), "y = sin(u)");
    Responder::press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), x.widget()) << "Shift+Tab went to " << focused();
    EXPECT_FALSE(x.edit()->hasSelectedText()) << "a box with only its prefix has nothing to select";
    Responder::keys("u");
    EXPECT_EQ(x.text(), "x =u");
}

TEST_F(EntryFormKeys, AClickOnAFramesGreyLeavesTheKeyboardInItsBoxAndTheFormInPlace)
{
    choose_kind(0);
    forms::TextBox& box = *g->Text1[0];
    ASSERT_EQ(QApplication::focusWidget(), box.widget()) << "the keyboard is in " << focused();
    QScrollBar* bar = g->scroller()->verticalScrollBar();
    const int scrolled = bar->value();
    // Between the resolution caption and the record labels no control stands.
    QWidget* grey = g->Frame1[0]->box();
    const QPoint at(grey->width() / 2, grey->height() - 10);
    ASSERT_EQ(grey->childAt(at), nullptr);
    Responder::click_at(grey, at);
    EXPECT_EQ(QApplication::focusWidget(), box.widget()) << "the keyboard went to " << focused();
    Responder::press(Qt::Key_Down);
    Responder::press(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), scrolled) << "the keys scrolled the entry form away";
    bar->setValue(scrolled);
}
