// Escape in the program's message box: it presses CANCEL where the box has
// one, and does nothing where it has none. The keys come through the window
// system, as a person's do.
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/support/person_input.h"
#include "support/responder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

using forms::Responder;

namespace {

class MessageBoxEscape : public ::testing::Test {
protected:
    void SetUp() override { Responder::clear(); }
    void TearDown() override { EXPECT_EQ(Responder::pending(), 0u); }
    mesage_box form;
    mbx box{form};
};

// The button of the box that a person presses after Escape did nothing.
forms::CommandButton& first_shown(mesage_box& f)
{
    forms::CommandButton* first = nullptr;
    for (forms::CommandButton* b :
         {&f.Command1, &f.Command2, &f.Command3, &f.Command4, &f.Command5, &f.Command6, &f.Command7})
        if (b->visible() && (!first || b->left() < first->left()))
            first = b;
    return *first;
}

} // namespace

TEST_F(MessageBoxEscape, PressesCancelWhereTheBoxHasOneAndNothingElse)
{
    struct Row {
        int vb;
        std::int16_t answer; // what the box answers when Escape is pressed and, where that does nothing, the
                             // first button is clicked
        bool escape_closes;
    };
    const Row rows[] = {
        {mbx::vb_ok, mbx::OK, false},
        {mbx::vb_ok_cancel, mbx::CANCEL, true},
        {mbx::vb_abort_retry_ignore, mbx::ABORT, false},
        {mbx::vb_cancel_yes_no, mbx::CANCEL, true},
        {mbx::vb_yes_no, mbx::YES, false},
        {mbx::vb_retry_cancel, mbx::CANCEL, true},
    };
    for (const Row& row : rows) {
        bool closed_by_escape = false;
        bool had_keys = false;
        Responder::push([&](QWidget* w) {
            auto& f = dynamic_cast<mesage_box&>(*w);
            had_keys = window_takes_keys(w);
            press_key(Qt::Key_Escape);
            QCoreApplication::processEvents();
            closed_by_escape = !f.isVisible();
            if (!closed_by_escape)
                click_on(first_shown(f).widget());
        });
        const std::int16_t answer = box.message_bx("Go on?", row.vb, mbx::icon_question, "QUESTION");
        EXPECT_TRUE(had_keys) << "set " << row.vb;
        EXPECT_EQ(closed_by_escape, row.escape_closes) << "set " << row.vb;
        EXPECT_EQ(answer, row.answer) << "set " << row.vb;
    }
}

TEST_F(MessageBoxEscape, AnswersTheEmptyTextInTheInputBox)
{
    bool closed_by_escape = false;
    Responder::push([&](QWidget* w) {
        auto& f = dynamic_cast<mesage_box&>(*w);
        EXPECT_TRUE(window_takes_keys(w));
        for (Qt::Key k : {Qt::Key_A, Qt::Key_B})
            press_key(k);
        press_key(Qt::Key_Escape);
        QCoreApplication::processEvents();
        closed_by_escape = !f.isVisible();
        // A box Escape left up is answered with OK, so that the test ends.
        if (!closed_by_escape)
            click_on(f.Command1.widget());
    });
    EXPECT_EQ(box.input_box("Name?", 0, "NAME"), "");
    EXPECT_TRUE(closed_by_escape);
    EXPECT_FALSE(form.isVisible());
}
