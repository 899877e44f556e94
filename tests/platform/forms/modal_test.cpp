#include "platform/forms/modal.h"
#include "support/responder.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using forms::Responder;

namespace {

struct Box {
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    explicit Box(const char* title)
    {
        dialog.setWindowTitle(QString::fromLatin1(title));
        (new QVBoxLayout(&dialog))->addWidget(field);
        field->setFocus();
    }
};

} // namespace

// A modal opened from a modal stands over it with the keyboard; when it goes,
// the keyboard is back in the one beneath, without a window manager too.
TEST(Modal, AModalOverAModalHasTheKeyboardAndGivesItBackWhenItGoes)
{
    Box outer("outer"), inner("inner");
    QWindow* inner_parent = nullptr;
    bool inner_had_keys = false;
    std::string typed_after;
    Responder::push([&](QWidget*) {
        forms::run_modal(inner.dialog);
        Responder::keys("z");
        typed_after = outer.field->text().toStdString();
        Responder::press(Qt::Key_Escape);
    });
    Responder::push([&](QWidget* w) {
        inner_parent = w->windowHandle()->transientParent();
        inner_had_keys = QGuiApplication::focusWindow() == w->windowHandle();
        Responder::press(Qt::Key_Escape);
    });
    forms::run_modal(outer.dialog);
    EXPECT_EQ(inner_parent, outer.dialog.windowHandle());
    EXPECT_TRUE(inner_had_keys);
    EXPECT_EQ(typed_after, "z");
    EXPECT_TRUE(Responder::refusals().empty());
}

// Two windows that take turns over each other never end up each other's
// transient window, a loop the toolkit would follow for ever: the one shown
// last stands over the other.
TEST(Modal, WindowsThatTakeTurnsOverEachOtherMakeNoLoop)
{
    Box a("a"), b("b");
    Responder::push([&](QWidget*) {
        Responder::push([&](QWidget*) { Responder::press(Qt::Key_Escape); });
        forms::run_modal(b.dialog); // b over a
        Responder::press(Qt::Key_Escape);
    });
    forms::run_modal(a.dialog);
    ASSERT_EQ(b.dialog.windowHandle()->transientParent(), a.dialog.windowHandle());
    b.dialog.show(); // b up again, a over it now
    Responder::push([&](QWidget*) { Responder::press(Qt::Key_Escape); });
    forms::run_modal(a.dialog, &b.dialog);
    b.dialog.hide();
    EXPECT_EQ(a.dialog.windowHandle()->transientParent(), b.dialog.windowHandle());
    EXPECT_NE(b.dialog.windowHandle()->transientParent(), a.dialog.windowHandle());
}

// A modal shown straight after another one went, before the window beneath
// has the keyboard back (a preview after its question box), gives the
// keyboard to that window when it goes, without a window manager too.
TEST(Modal, AModalShownAsAnotherGoesGivesTheKeyboardToTheWindowBeneath)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    auto* field = new QLineEdit(&main);
    (new QVBoxLayout(&main))->addWidget(field);
    main.show();
    main.activateWindow();
    field->setFocus();
    Box question("question"), preview("preview");
    Responder::push([&](QWidget*) { Responder::press(Qt::Key_Escape); });
    Responder::push([&](QWidget*) { Responder::press(Qt::Key_Escape); });
    forms::run_modal(question.dialog, &main);
    forms::run_modal(preview.dialog);
    Responder::keys("z");
    EXPECT_EQ(field->text().toStdString(), "z");
    EXPECT_TRUE(Responder::refusals().empty());
    Responder::clear();
}

// Windows beneath that stand over each other in a ring (made elsewhere than
// by a modal's showing) are followed only so far: the ring is cut, and a
// modal over them shows and is answered.
TEST(Modal, ARingOfTransientWindowsBeneathIsCutWhenAModalStandsOverThem)
{
    Box a("a"), b("b"), front("front");
    a.dialog.show();
    b.dialog.winId();
    a.dialog.windowHandle()->setTransientParent(b.dialog.windowHandle());
    b.dialog.windowHandle()->setTransientParent(a.dialog.windowHandle());
    bool answered = false;
    Responder::push([&](QWidget*) {
        answered = true;
        Responder::press(Qt::Key_Escape);
    });
    forms::run_modal(front.dialog, &a.dialog);
    a.dialog.hide();
    EXPECT_TRUE(answered);
    EXPECT_EQ(front.dialog.windowHandle()->transientParent(), a.dialog.windowHandle());
    const bool ring = a.dialog.windowHandle()->transientParent() == b.dialog.windowHandle() &&
                      b.dialog.windowHandle()->transientParent() == a.dialog.windowHandle();
    EXPECT_FALSE(ring);
}
