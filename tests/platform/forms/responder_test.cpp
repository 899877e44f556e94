#include "platform/forms/modal.h"
#include "support/responder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using forms::Responder;

TEST(Responder, AFreshScriptStandsInForTheOneItReplacesUntilItGoes)
{
    Responder::push([](QWidget* w) { Responder::close(w); });
    {
        Responder::Script fresh;
        EXPECT_EQ(Responder::pending(), 0u);
        Responder::push([](QWidget* w) { Responder::close(w); });
        Responder::push([](QWidget* w) { Responder::close(w); });
        EXPECT_EQ(Responder::pending(), 2u);
        Responder::clear();
    }
    EXPECT_EQ(Responder::pending(), 1u); // the test's own answer is back
    Responder::clear();
}

TEST(Responder, AFreshScriptKeepsTheStrictnessAndCountsOnItsOwn)
{
    // The test program's scripts are strict: a modal nobody answers closes.
    Responder::Script fresh;
    QDialog dialog;
    Responder::modal_shown(&dialog);
    EXPECT_EQ(Responder::unanswered(), 1);
    {
        Responder::Script inner;
        EXPECT_EQ(Responder::unanswered(), 0);
        Responder::modal_shown(&dialog);
        EXPECT_EQ(Responder::unanswered(), 1);
    }
    EXPECT_EQ(Responder::unanswered(), 1);
    Responder::clear();
}

TEST(Responder, ScriptsThatGoOutOfOrderLeaveTheOthersInForce)
{
    auto outer = std::make_unique<Responder::Script>();
    auto inner = std::make_unique<Responder::Script>();
    Responder::push([](QWidget* w) { Responder::close(w); });
    outer.reset(); // goes first: the inner one stays in force
    EXPECT_EQ(Responder::pending(), 1u);
    Responder::clear();
    inner.reset();
    EXPECT_EQ(Responder::pending(), 0u); // the test's own script again
}

namespace {

// A dialog with a button and a text field, run modally the program's way.
struct SmallDialog {
    QDialog dialog;
    QPushButton* button = new QPushButton(QStringLiteral("Go"), &dialog);
    QLineEdit* field = new QLineEdit(&dialog);
    int clicks = 0;

    SmallDialog()
    {
        dialog.setObjectName(QStringLiteral("small"));
        dialog.setWindowTitle(QStringLiteral("Small"));
        button->setObjectName(QStringLiteral("go"));
        button->setAutoDefault(false);
        field->setObjectName(QStringLiteral("field"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &dialog, [this] { ++clicks; });
        field->setFocus();
    }
};

} // namespace

TEST(Responder, ClicksAndKeysReachAModalAsAPersonsDo)
{
    SmallDialog d;
    std::string typed;
    Responder::push([&](QWidget* w) {
        Responder::click(w, "go");
        Responder::type(w, "field", "ab C/1");
        typed = d.field->text().toStdString();
        Responder::press(Qt::Key_Escape);
    });
    EXPECT_EQ(forms::run_modal(d.dialog), QDialog::Rejected);
    EXPECT_EQ(d.clicks, 1);
    EXPECT_EQ(typed, "ab C/1");
    EXPECT_TRUE(Responder::refusals().empty());
}

namespace {

// A dialog on the screen and another, apart from it, to be run modally in
// front of it. The refusals stay with the fixture's script, which goes with
// the test.
struct ResponderBehindAModal : ::testing::Test {
    Responder::Script script;
    SmallDialog behind;
    SmallDialog front;

    ResponderBehindAModal()
    {
        behind.dialog.move(0, 0);
        behind.dialog.show();
        front.dialog.move(600, 600);
    }
    ~ResponderBehindAModal() override { behind.dialog.hide(); }
};

} // namespace

TEST_F(ResponderBehindAModal, AWindowThatAModalBlocksTakesNoClickAndNoKey)
{
    Responder::push([&](QWidget*) {
        Responder::click(&behind.dialog, "go");
        Responder::type(&behind.dialog, "field", "x");
    });
    forms::run_modal(front.dialog);
    EXPECT_EQ(behind.clicks, 0);
    EXPECT_EQ(behind.field->text(), "");
    ASSERT_FALSE(Responder::refusals().empty());
    EXPECT_NE(Responder::refusals().front().find("a modal window blocks"), std::string::npos)
        << Responder::refusals().front();
}

TEST_F(ResponderBehindAModal, AClickOnABlockedWindowIsRefusedAndEndsTheModal)
{
    // Qt drops the click on its way; the responder itself must say so and
    // close the modal, or the test would wait on it for ever.
    std::size_t refused = 0;
    bool still_up = false;
    Responder::push([&](QWidget* modal) {
        Responder::click(&behind.dialog, "go");
        refused = Responder::refusals().size();
        still_up = modal->isVisible();
        if (still_up)
            static_cast<QDialog*>(modal)->reject();
    });
    forms::run_modal(front.dialog);
    EXPECT_EQ(behind.clicks, 0);
    ASSERT_EQ(refused, 1u);
    EXPECT_NE(Responder::refusals().front().find("go in \"Small\" went nowhere: a modal window blocks its window"),
              std::string::npos)
        << Responder::refusals().front();
    EXPECT_FALSE(still_up) << "the refused click left the modal waiting";
}

TEST(Responder, AHiddenOrGreyedControlTakesNoClick)
{
    Responder::Script script;
    SmallDialog d;
    Responder::push([&](QWidget* w) {
        d.button->setEnabled(false);
        Responder::click(w, "go"); // refused: the dialog closes
    });
    forms::run_modal(d.dialog);
    EXPECT_EQ(d.clicks, 0);
    ASSERT_EQ(Responder::refusals().size(), 1u);
    EXPECT_NE(Responder::refusals().front().find("greyed"), std::string::npos) << Responder::refusals().front();
    d.button->setEnabled(true);
    Responder::click(&d.dialog, "go"); // the dialog is gone from the screen
    EXPECT_EQ(d.clicks, 0);
    EXPECT_EQ(Responder::refusals().size(), 2u);
}

TEST(Responder, KeysForADialogThatLacksTheKeyboardAreRefused)
{
    Responder::Script script;
    SmallDialog d;
    // Shown first and made modal only then, the dialog is never given the
    // keyboard: what a person types goes elsewhere.
    d.dialog.show();
    Responder::push([&](QWidget*) {
        Responder::keys("q");
        d.dialog.reject();
    });
    Responder::modal_shown(&d.dialog);
    d.dialog.exec();
    EXPECT_EQ(d.field->text(), "");
    ASSERT_FALSE(Responder::refusals().empty());
    EXPECT_NE(Responder::refusals().front().find("the key q went"), std::string::npos) << Responder::refusals().front();
}
