// Shared main of the test programs: a QApplication (widgets need one) and a
// comma-decimal locale, so that any number reading or printing that leaks the
// user's locale shows up as a failure. Modal forms nobody answers close at once.
#include "support/responder.h"

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Fails the test during which a modal form showed that nobody answered, and
// gives every test a fresh script, whatever order the tests run in.
class UnansweredModals : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { script_ = std::make_unique<forms::Responder::Script>(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Test-end events reach the listeners in reverse order, so this
        // failure is recorded before the printer reports the test.
        EXPECT_EQ(forms::Responder::unanswered(), 0) << "a modal form showed that the test did not answer";
        EXPECT_EQ(forms::Responder::pending(), 0u) << "answers queued for modal forms that never showed";
        std::string refused;
        for (const std::string& r : forms::Responder::refusals())
            refused += "\n  " + r;
        EXPECT_TRUE(refused.empty()) << "answers no person could give:" << refused;
        script_.reset();
    }
    std::unique_ptr<forms::Responder::Script> script_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Closing a test's last window must not end the application: nested loops
    // of later modal forms would return at once.
    app.setQuitOnLastWindowClosed(false);
    // The run's own script: a modal form that no test answered closes itself
    // instead of waiting. Each test's script starts from it.
    forms::Responder::Script script;
    forms::Responder::set_strict(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnansweredModals);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::fprintf(stderr, "note: locale de_DE.UTF-8 is not available; tests run in the C locale\n");
    return RUN_ALL_TESTS();
}
