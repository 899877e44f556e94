#include "graph/shell/PX_main.h"
#include "graph/shell/PX_mdi.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Closes the main window with other forms up and says by its exit code
// whether the program ended with every window gone and the services released.
[[noreturn]] void close_with_forms_shown()
{
    PX_mdi& main = started_program();
    registries.forms_registry[form_slot::PX_persp]->show_form();     // viewpoint dialog
    registries.forms_registry[form_slot::PX_surf_plot]->show_form(); // surface form
    registries.forms_registry[form_slot::PX_cat]->show_form();       // catalogue
    main.close();
    bool all_hidden = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        all_hidden = all_hidden && !w->isVisible();
    const bool released = !service_objects.message_box_service && !service_objects.message_box_style;
    std::_Exit(PX_main::exit_requested() && all_hidden && released ? 0 : 1);
}

} // namespace

TEST(ExitDeathTest, ClosingTheMainWindowEndsTheProgramWithFormsShown)
{
    // A fresh process of its own: ending the program must not end the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(close_with_forms_shown(), ::testing::ExitedWithCode(0), "");
}
