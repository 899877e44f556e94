// The help button's menu of the running program opens the shipped help file
// in the viewer, each item at its own page, under one spelling of its name.
#include "graph/help/HTMLHelp.h"
#include "graph/shell/PX_mdi.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"
#include "platform/com/scratch_registry.h"
#include "platform/forms/application.h"
#include "support/responder.h"
#include "platform/forms/toolbar.h"
#include "platform/system/help_engine.h"
#include "platform/system/help_viewer.h"
#include "platform/system/html_help.h"

#include <QApplication>

#include <gtest/gtest.h>

// The three items differ in the tab they open, while the topic stays the welcome page.
TEST(HelpMenu, EachItemOpensTheHelpFileAtItsPage)
{
    ScratchRegistry registry;
    PX_mdi& main = started_program();
    forms::Responder::clear();
    const std::string shipped = forms::App::path() + "/vekta_Help.chm";
    const std::pair<const char*, const char*> items[] = {{"cont", "Contents"}, {"index", "Index"}, {"find", "Search"}};
    HTMLHelp* service = nullptr;
    for (auto [key, tab] : items) {
        main.Toolbar1().button(18)->click_menu_item(key);
        ASSERT_TRUE(service_objects.help_service) << key;
        // The first pass notes the service the menu click left behind; later passes must find the
        // same object, so a service made anew for each command would fail.
        if (!service)
            service = service_objects.help_service.get();
        EXPECT_EQ(service_objects.help_service.get(), service) << "one service for every command";
        EXPECT_EQ(service->CHMFile(), shipped) << key;
        EXPECT_EQ(service->HHWindow(), "basic");
        const auto open = help_engine::open_viewers();
        // One viewer after every click means that the open window is used again instead of a
        // second one appearing. The ASSERT also guards the front() calls below against an empty
        // list.
        ASSERT_EQ(open.size(), 1u) << key;
        EXPECT_EQ(open.front()->file().path(), shipped);
        EXPECT_EQ(open.front()->window_type(), "basic");
        EXPECT_EQ(open.front()->current_tab(), tab) << key;
        EXPECT_EQ(open.front()->current_topic(), "pages/welcome.html");
        EXPECT_TRUE(open.front()->isVisible());
    }
    EXPECT_EQ(forms::Responder::unanswered(), 0);
    // The viewer is still open after the last item, so it is closed here and the pending events
    // are run before the scratch registry goes away.
    HtmlHelpA(0, "", HH_CLOSE_ALL, 0);
    QApplication::processEvents();
}
