#include "platform/forms/responder.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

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
