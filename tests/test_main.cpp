// Shared main of the test programs: a QApplication (widgets need one) and a
// comma-decimal locale, so that any number reading or printing that leaks the
// user's locale shows up as a failure. Modal forms nobody answers close at once.
#include "platform/forms/responder.h"

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Closing a test's last window must not end the application: nested loops
    // of later modal forms would return at once.
    app.setQuitOnLastWindowClosed(false);
    // A modal form that no test answered closes itself instead of waiting.
    forms::Responder::set_strict(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::fprintf(stderr, "note: locale de_DE.UTF-8 is not available; tests run in the C locale\n");
    return RUN_ALL_TESTS();
}
