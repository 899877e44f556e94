/*
 * Checks the About box's text functions on chosen numbers, then opens the box from the running
 * program's toolbar. The box is modal, so the menu click runs a callback queued beforehand on the
 * responder, which reads the labels and closes the box before the click returns. A second showing
 * in the same program would reveal anything the first left behind.
 */
#include "graph/help/PX_about.h"
#include "graph/shell/PX_mdi.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"
#include "support/responder.h"
#include "platform/forms/screen.h"
#include "platform/forms/toolbar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AboutBox, MemoryLinesInWholeMegabytesAndTheFreeShare)
{
    struct Case {
        std::uint64_t total;
        std::uint32_t load;
        const char* total_text;
        const char* free_text;
    };
    // A megabyte is 1048576 bytes, so 536870912 gives 512, and 1048575 more is one byte short of
    // 513. The free share is 100 less the load: 40 gives "60%".
    const Case cases[] = {
        {536870912ull, 40, "512 Mb", "60%"},
        {536870912ull + 1048575ull, 0, "512 Mb", "100%"}, // rounded down
        {8ull << 30, 25, "8192 Mb", "75%"},               // beyond 32 bits
        {64ull << 30, 100, "65536 Mb", "0%"},
    };
    for (const Case& c : cases) {
        MemoryStatus m;
        m.total_phys = c.total;
        m.memory_load = c.load;
        EXPECT_EQ(PX_about::total_memory_text(m), c.total_text) << c.total;
        EXPECT_EQ(PX_about::available_text(m), c.free_text) << c.total;
    }
}

TEST(AboutBox, VersionLineHasPlainNumbers)
{
    EXPECT_EQ(PX_about::version_line(2, 6, 5), "Version 2.6.5 (1/3/6)");
    EXPECT_EQ(PX_about::version_line(10, 0, 12), "Version 10.0.12 (1/3/6)");
}

// The About entry of the help button's menu shows the box modally, filled
// from the program's settings, and puts the pointer back when it closes.
TEST(AboutBox, HelpMenuShowsItFilledAndRestoresThePointer)
{
    PX_mdi& main = started_program();
    forms::Responder::clear();
    // The count is compared with this starting value, so the test fails on boxes that it leaves
    // unanswered itself.
    const int unanswered = forms::Responder::unanswered();
    for (int showing = 0; showing < 2; ++showing) {
        // Without this flag a box that never opened would skip the checks in the callback
        // unnoticed.
        bool shown = false;
        forms::Responder::push([&](QWidget* modal) {
            shown = true;
            auto* about = dynamic_cast<PX_about*>(modal);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->caption(), "About PLOTWISE");
            EXPECT_EQ(about->lblTitle.text(), "PLOTWISE");
            EXPECT_EQ(about->lblversion.text(), "Version 2.6.5 (1/3/6)");
            EXPECT_EQ(about->lbldescript.text(), about_texts.program_description);
            EXPECT_EQ(about->lblMail.text(), about_texts.contact_address);
            EXPECT_EQ(about->lblCopyR.text(), about_texts.legal_notice);
            EXPECT_EQ(about->Label5.text(), about_texts.comment);
            EXPECT_FALSE(about->lblCopyR.text().empty());
            EXPECT_FALSE(about->Label5.text().empty());
            const std::string total = about->lblTotMem.text();
            // The size is unsigned, so a shorter text would make size() - 3 wrap around in the
            // next check.
            ASSERT_GT(total.size(), 3u);
            EXPECT_EQ(total.substr(total.size() - 3), " Mb");
            // std::stoll stops at the first character that is not a digit, so "512 Mb" reads as
            // 512.
            EXPECT_GT(std::stoll(total), 0) << "a real machine has memory";
            const std::string free = about->lblAvail.text();
            ASSERT_FALSE(free.empty());
            EXPECT_EQ(free.back(), '%');
            EXPECT_LE(std::stoi(free), 100);
            EXPECT_FALSE(about->PicIcon.picture().isNull()) << "the main window's icon";
            EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::ArrowHourglass);
            forms::Responder::close(modal);
        });
        main.Toolbar1().button(18)->click_menu_item("about");
        EXPECT_TRUE(shown);
        EXPECT_EQ(forms::Responder::pending(), 0u);
        EXPECT_EQ(forms::Responder::unanswered(), unanswered);
        // The closed form keeps its place in the registry and is merely hidden.
        EXPECT_FALSE(registries.forms_registry[form_slot::PX_about]->is_shown());
        EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::Default);
    }
}

} // namespace
