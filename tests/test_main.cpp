// Shared main of the test programs: a QApplication (widgets need one) and a
// comma-decimal locale, so that any number reading or printing that leaks the
// user's locale shows up as a failure. Modal forms nobody answers close at once.
#include "platform/forms/responder.h"

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Fails the test during which a modal form showed that nobody answered, and
// starts every test with an empty script, whatever order the tests run in.
class UnansweredModals : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { forms::Responder::clear(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Test-end events reach the listeners in reverse order, so this
        // failure is recorded before the printer reports the test.
        EXPECT_EQ(forms::Responder::unanswered(), 0) << "a modal form showed that the test did not answer";
        EXPECT_EQ(forms::Responder::pending(), 0u) << "answers queued for modal forms that never showed";
        forms::Responder::clear();
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Closing a test's last window must not end the application: nested loops
    // of later modal forms would return at once.
    app.setQuitOnLastWindowClosed(false);
    // A modal form that no test answered closes itself instead of waiting.
    forms::Responder::set_strict(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnansweredModals);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::fprintf(stderr, "note: locale de_DE.UTF-8 is not available; tests run in the C locale\n");
    return RUN_ALL_TESTS();
}
