// The viewpoint dialog from the keyboard, keys and clicks given as a person
// gives them: a click on a value gives its spin control the keyboard, where
// the arrow and page keys step it as its arrows do, and Tab reaches every
// spin control.
#include "graph/shell/PX_mdi.h"
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_persp.h"
#include "graph/state/program_state.h"
#include "graph/support/person_input.h"
#include "graph/support/started_program.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ViewpointKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = &started_program();
        forms::Responder::clear();
        persp = dynamic_cast<PX_persp*>(registries.forms_registry[form_slot::PX_persp]);
        ASSERT_NE(persp, nullptr);
        saved_view_ = view_settings;
        // The dialog from its toolbar button, as a person opens it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->windowHandle()));
        click_on(main->Toolbar1().button(6)->button());
        ASSERT_TRUE(QTest::qWaitFor([this] { return persp->isVisible(); }));
        ASSERT_TRUE(window_takes_keys(persp));
    }
    void TearDown() override
    {
        view_settings = saved_view_;
        const char* defaults[] = {"1600", "45", "35"};
        for (int i = 0; i < 3; ++i)
            persp->Label1[static_cast<std::size_t>(i)]->set_text(defaults[i]);
        persp->hide_form();
    }
    std::string value(int i) const { return persp->Label1[static_cast<std::size_t>(i)]->text(); }

    PX_mdi* main = nullptr;
    PX_persp* persp = nullptr;

private:
    PX_main::view_settings_t saved_view_;
};

} // namespace

TEST_F(ViewpointKeys, ArrowAndPageKeysStepAClickedValueWithinItsBounds)
{
    click_on(persp->Label1[0]->widget());
    EXPECT_EQ(QApplication::focusWidget(), persp->UpDown1[0]->widget())
        << "a click on the distance gave it no keyboard";
    ASSERT_EQ(value(0), "1600");
    struct Row {
        Qt::Key key;
        const char* shown;
    };
    const Row distance[] = {{Qt::Key_Up, "1800"},
                            {Qt::Key_PageUp, "2000"},
                            {Qt::Key_Down, "1800"},
                            {Qt::Key_PageDown, "1600"}};
    for (const Row& row : distance) {
        press_key(row.key);
        EXPECT_EQ(value(0), row.shown) << QTest::toString(QKeySequence(row.key));
    }
    // The bounds of the arrows hold for the keys.
    persp->Label1[0]->set_text("9800");
    press_key(Qt::Key_Up);
    press_key(Qt::Key_PageUp);
    EXPECT_EQ(value(0), "10000");
    persp->Label1[0]->set_text("1000");
    press_key(Qt::Key_Down);
    EXPECT_EQ(value(0), "1000");

    click_on(persp->Label1[2]->widget());
    press_key(Qt::Key_Down);
    EXPECT_EQ(value(2), "30");
    press_key(Qt::Key_Up);
    press_key(Qt::Key_Up);
    EXPECT_EQ(value(2), "40");

    // SELECT takes the stepped values over.
    persp->Label1[0]->set_text("1600");
    click_on(persp->Label1[0]->widget());
    press_key(Qt::Key_Up);
    click_on(persp->Command1.widget());
    EXPECT_EQ(view_settings.view_distance, 1800);
    EXPECT_DOUBLE_EQ(view_settings.view_elevation, 40);
}

TEST_F(ViewpointKeys, TabReachesEverySpinControlInOrder)
{
    persp->Command1.set_focus();
    ASSERT_EQ(QApplication::focusWidget(), persp->Command1.widget());
    std::vector<QWidget*> reached;
    for (int i = 0; i < 5; ++i) {
        press_key(Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected = {persp->Command2.widget(), persp->UpDown1[0]->widget(),
                                            persp->UpDown1[1]->widget(), persp->UpDown1[2]->widget(),
                                            persp->Command1.widget()};
    auto names = [](const std::vector<QWidget*>& ws) {
        std::string out;
        for (QWidget* w : ws)
            out += (w ? w->objectName().toStdString() : std::string("none")) + " ";
        return out;
    };
    EXPECT_EQ(names(reached), names(expected));

    // The angle, reached by Tab alone, steps from the keyboard.
    persp->UpDown1[0]->widget()->setFocus();
    press_key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), persp->UpDown1[1]->widget());
    press_key(Qt::Key_Up);
    EXPECT_EQ(value(1), "50");
}

// Opened from its button, the dialog has the keyboard on its first value:
// Escape is CANCEL, and Enter is SELECT, each time it is opened.
TEST_F(ViewpointKeys, EscapeCancelsAndEnterSelectsEachTimeItOpens)
{
    press_key(Qt::Key_Up); // the distance, where the keyboard starts
    EXPECT_EQ(value(0), "1800");
    press_key(Qt::Key_Escape);
    EXPECT_FALSE(persp->is_shown()) << "Escape left the dialog open";
    EXPECT_EQ(view_settings.view_distance, 1600);

    persp->hide_form();
    click_on(main->Toolbar1().button(6)->button());
    ASSERT_TRUE(QTest::qWaitFor([this] { return persp->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), persp->UpDown1[0]->widget()) << "the dialog has not the keyboard";
    press_key(Qt::Key_Up);
    press_key(Qt::Key_Return);
    EXPECT_FALSE(persp->is_shown()) << "Enter left the dialog open";
    EXPECT_EQ(view_settings.view_distance, 2000);
}

// When the dialog goes, the keyboard is back where it was before it opened.
TEST_F(ViewpointKeys, TheKeyboardGoesBackToTheEntryFormWhenTheDialogGoes)
{
    persp->hide_form();
    auto& g = static_cast<PX_graph&>(*registries.forms_registry[form_slot::PX_graph]);
    if (!status_flags.frames_shown)
        g.pic1_MouseDown(1, 0, 0, 0);
    const int tab_before = g.TabStrip1->selected_index();
    g.TabStrip1->select(7); // y = f(x): its function box takes the keyboard
    forms::TextBox& box = *g.Text1[6];
    const std::string before = box.text();
    click_on(box.widget());
    ASSERT_EQ(QApplication::focusWidget(), box.widget());
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
        click_on(main->Toolbar1().button(6)->button());
        ASSERT_TRUE(QTest::qWaitFor([this] { return persp->isVisible(); }));
        press_key(leave);
        EXPECT_FALSE(persp->is_shown());
        EXPECT_EQ(QApplication::focusWidget(), box.widget()) << QTest::toString(QKeySequence(leave));
    }
    box.set_text(before);
    g.TabStrip1->select(tab_before);
}
