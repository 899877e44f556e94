// The catalogue preview as a person meets it: three storage files, the
// selection form, the preview's pages against the printed sheets, PRINT and
// the window's own close, all answered with input that goes through the
// window system.
#include "graph/store/store_test_support.h"
#include "graph/support/message_boxes.h"
#include "graph/support/person_input.h"
#include "graph/support/printouts.h"
#include "graph/support/saved_global_sets.h"
#include "graph/support/started_program.h"
#include "graph/support/window_stack.h"

#include "graph/shell/PX_mdi.h"
#include "graph/shell/show_record.h"
#include "graph/state/mesage_box.h"
#include "graph/store/PX_StrSel.h"
#include "graph/store/PX_print.h"
#include "graph/store/PX_print_pv.h"
#include "graph/store/PX_store.h"

#include "platform/forms/list_box.h"
#include "platform/forms/print_target.h"
#include "support/responder.h"
#include "platform/forms/screen.h"

#include <QListWidget>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

using forms::Responder;

namespace {

// The storage-file headings (continued or not), the entry numbers and the
// page number of a page's text, in the order they stand.
std::vector<std::string> page_entries(const QString& text)
{
    static const QRegularExpression marks(R"((Storage file: \S+(?: \(cont\.\))?)|(\d+) Function/s:|(Page \d+))");
    std::vector<std::string> found;
    for (auto it = marks.globalMatch(text.simplified()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.push_back(m.hasCaptured(2) ? "entry " + m.captured(2).toStdString() : m.captured(0).toStdString());
    }
    return found;
}

// What the preview page shows, read as a reader of the page would.
std::vector<std::string> preview_page_entries()
{
    QString text;
    for (const auto& w : preview_form().page().written())
        text += QString::fromStdString(w.text) + ' ';
    return page_entries(text);
}

std::vector<store_record> records(int count)
{
    std::vector<store_record> r;
    for (int i = 0; i < count; ++i) // every third without a name: entries of three and four lines
        r.push_back(
            make_record(6, {" x^" + std::to_string(i)}, {-2, 2}, i % 3 ? "power " + std::to_string(i) : "", 1, 1));
    return r;
}

// A click on a line of the list, as a person picks it.
void click_line(forms::ListBox& list, int line)
{
    QListWidget* l = list.list();
    ASSERT_LT(line, l->count());
    Responder::click_at(l->viewport(), l->visualItemRect(l->item(line)).center());
    EXPECT_EQ(list.value(), line);
}

// Three storage files of 1, 12 and 60 entries, the first one current.
class CataloguePreview : public ::testing::Test, public StoreAnswers {
protected:
    void SetUp() override
    {
        main_window = &started_program();
        saved_ = std::make_unique<saved_global_sets>();
        print_before_ = print_settings;
        Responder::clear();
        Responder::set_strict(true);
        store_ = std::make_unique<FreshStore>();
        hand_store_view_steps();
        write_records(store_->in_folder("DEF-STORE.pwz"), records(1));
        for (const auto& [name, count] : {std::pair{"twelve.pwz", 12}, std::pair{"sixty.pwz", 60}}) {
            write_records(store_->in_folder(name), records(count));
            ASSERT_TRUE(use_storage_file(store_->in_folder(name)));
        }
        ASSERT_TRUE(use_storage_file(store_->in_folder("DEF-STORE.pwz")));
        ASSERT_EQ(storage_state.store_count, 3);
    }
    void TearDown() override
    {
        EXPECT_EQ(Responder::pending(), 0u) << "a scripted answer was not used";
        EXPECT_EQ(Responder::unanswered(), 0) << "a box showed that the test did not answer";
        Responder::clear();
        selection_form().hide_form();
        preview_form().hide_form();
        store_.reset();
        hand_store_view_steps();
        print_settings = print_before_;
        saved_.reset();
    }

    // The next message box is answered with a click on that button.
    static void click_in_box(const char* name, SeenBox& seen)
    {
        Responder::push([name, &seen](QWidget* w) {
            mesage_box& f = message_box_form();
            seen.title = f.caption();
            seen.text = f.Label1.text();
            Responder::click(w, name);
        });
    }
    // YES to the preview question, or NO.
    void answer_preview_question(bool preview) { click_in_box(preview ? "Command4" : "Command3", question); }
    // "Print catalogues" from the store menu.
    void print_catalogues_command()
    {
        question = {};
        main_window->Toolbar1_ButtonMenuClick(10, 5);
        EXPECT_EQ(question.text, "Do you want to preview the printing?");
    }
    // Enter in the printer dialog: Print.
    static void accept_printer_dialog()
    {
        Responder::push([](QWidget* w) {
            EXPECT_EQ(w->objectName(), "printer_dialog");
            Responder::press(Qt::Key_Return);
        });
    }
    // The files of the sheets printed so far, and what each holds.
    std::vector<std::vector<std::string>> printed_sheets() const
    {
        std::vector<std::vector<std::string>> sheets;
        for (const std::string& f : printouts_in(store_->folder()))
            sheets.push_back(page_entries(QString::fromStdString(pdf_text(f))));
        return sheets;
    }

    PX_mdi* main_window = nullptr;
    std::unique_ptr<FreshStore> store_;
    SeenBox question;

private:
    std::unique_ptr<saved_global_sets> saved_;
    PX_main::print_settings_t print_before_;
};

// Each preview page holds the entries its sheet holds, page by page, for one
// file and for all three.
TEST_F(CataloguePreview, EachPreviewPageHoldsWhatItsSheetWill)
{
    for (int line : {2, -1}) { // the 60-entry file, then ALL
        SCOPED_TRACE(line);
        for (const std::string& f : printouts_in(store_->folder()))
            std::filesystem::remove(f);
        PX_StrSel& sel = selection_form();
        const char* choose = line < 0 ? "cmdMSSall" : "cmdMSSsel";

        // The sheets first: they tell how many pages the preview must show.
        SeenBox saved;
        answer_preview_question(false);
        print_catalogues_command();
        ASSERT_TRUE(sel.is_shown());
        sel.lstMSS.set_value(line);
        accept_printer_dialog();
        click_in_box("Command1", saved);
        Responder::click(&sel, choose);
        const auto sheets = printed_sheets();
        ASSERT_GE(sheets.size(), 4u) << saved.text;

        std::vector<std::vector<std::string>> pages;
        answer_preview_question(true);
        for (std::size_t p = 0; p < sheets.size(); ++p)
            Responder::push([&pages, last = p + 1 == sheets.size()](QWidget*) {
                pages.push_back(preview_page_entries());
                PX_print_pv& pv = preview_form();
                EXPECT_EQ(pv.Command3.enabled(), !last);
                Responder::click(&pv, last ? "Command2" : "Command3"); // NEXT, CLOSE on the last
            });
        sel.hide_form();
        print_catalogues_command();
        sel.lstMSS.set_value(line);
        Responder::click(&sel, choose);

        std::size_t entries = 0;
        for (const auto& sheet : sheets)
            entries += std::count_if(sheet.begin(), sheet.end(),
                                     [](const std::string& e) { return e.starts_with("entry"); });
        EXPECT_EQ(entries, line < 0 ? 73u : 60u);
        ASSERT_EQ(pages.size(), sheets.size());
        for (std::size_t p = 0; p < sheets.size(); ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_EQ(pages[p], sheets[p]);
        }
        sel.hide_form();
    }
}

// PRINT in the catalogue preview brings the selection form up in front of it,
// with the keyboard and the preview's choice picked, and SELECT there prints
// the catalogues the preview shows. The preview waits on, and after CLOSE the
// form is open as before, its SELECT still printing.
TEST_F(CataloguePreview, PrintInThePreviewPrintsTheCataloguesItShows)
{
    struct Case {
        int line; // the line picked to start the preview, -1 for ALL
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {-1, {"DEF-STORE.pwz", "twelve.pwz", "sixty.pwz"}},
        {1, {"twelve.pwz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const std::string& f : printouts_in(store_->folder()))
            std::filesystem::remove(f);
        PX_StrSel& sel = selection_form();
        PX_print_pv& pv = preview_form();
        std::vector<std::string> first_page;
        bool waited_on = false;
        SeenBox saved;
        answer_preview_question(true);
        Responder::push([&](QWidget*) { // page 1: PRINT, then CLOSE once the printout is done
            first_page = preview_page_entries();
            Responder::click(&pv, "Command1"); // PRINT
            waited_on = pv.showing_modal() && pv.isVisible();
            Responder::click(&pv, "Command2"); // CLOSE
        });
        Responder::push([&](QWidget* w) { // the selection form, over the preview
            EXPECT_EQ(w, &sel);
            EXPECT_GT(stacking_place(&sel), stacking_place(&pv)) << "the form is behind the preview";
            EXPECT_TRUE(window_takes_keys(&sel)) << "the form has not the keyboard";
            EXPECT_EQ(sel.lstMSS.value(), c.line);
            Responder::click(&sel, "cmdMSSsel");
        });
        accept_printer_dialog();
        click_in_box("Command1", saved);
        print_catalogues_command();
        ASSERT_TRUE(sel.is_shown());
        ASSERT_TRUE(window_takes_keys(&sel)); // a person sees the form up before picking
        if (c.line < 0) {
            Responder::click(&sel, "cmdMSSall");
        } else {
            click_line(sel.lstMSS, c.line);
            Responder::click(&sel, "cmdMSSsel");
        }

        EXPECT_TRUE(waited_on) << "the preview did not wait on after PRINT";
        EXPECT_FALSE(pv.is_shown());
        const auto sheets = printed_sheets();
        ASSERT_FALSE(sheets.empty());
        EXPECT_NE(saved.text.find("printout-1.pdf"), std::string::npos) << saved.text;
        EXPECT_EQ(sheets[0], first_page);
        std::vector<std::string> headings;
        for (const auto& sheet : sheets)
            for (const std::string& e : sheet)
                if (e.starts_with("Storage file: ") && !e.ends_with("(cont.)"))
                    headings.push_back(e.substr(e.find_last_of('/') + 1));
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(print_settings.catalogue_choice, c.line + 1);

        // The form is open as it was; its SELECT goes to the printer now.
        ASSERT_TRUE(sel.is_shown());
        EXPECT_FALSE(sel.showing_modal());
        EXPECT_TRUE(window_takes_keys(&sel)) << "the form is back without the keyboard";
        Responder::push([](QWidget* w) {
            EXPECT_EQ(w->objectName(), "printer_dialog");
            Responder::press(Qt::Key_Escape);
        });
        Responder::click(&sel, "cmdMSSsel");
        EXPECT_FALSE(pv.is_shown());
        Responder::click(&sel, "Command1"); // CANCEL
        EXPECT_FALSE(sel.is_shown());
    }
}

// A second "Print catalogues" while the form is open behind the main window
// brings it to the front with the keyboard.
TEST_F(CataloguePreview, ASecondRequestBringsTheSelectionFormToTheFront)
{
    PX_StrSel& sel = selection_form();
    answer_preview_question(true);
    print_catalogues_command();
    ASSERT_TRUE(sel.is_shown());
    EXPECT_TRUE(window_takes_keys(&sel));
    bring_window_forward(main_window);
    ASSERT_GT(stacking_place(main_window), stacking_place(&sel));

    answer_preview_question(true);
    print_catalogues_command();
    EXPECT_TRUE(window_takes_keys(&sel)) << "the form has not the keyboard";
    EXPECT_GT(stacking_place(&sel), stacking_place(main_window)) << "the form is behind the main window";
    EXPECT_EQ(sel.lstMSS.value(), storage_state.store_selected - 1);
    Responder::click(&sel, "Command1"); // CANCEL
    EXPECT_FALSE(sel.is_shown());
}

// Closing the preview's window, as a window manager asks it to, does what
// CLOSE does: the preview ends, on a many-page catalogue and on the display page.
TEST_F(CataloguePreview, ClosingThePreviewWindowEndsThePreview)
{
    for (PX_main::Integer mode : {1, 0}) {
        SCOPED_TRACE(mode);
        PX_print_pv& pv = preview_form();
        int pages = 0;
        answer_preview_question(true);
        Responder::push([&](QWidget*) {
            ++pages;
            EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::ArrowHourglass);
            Responder::close(&pv);
        });
        print_settings.print_mode = mode;
        if (mode == 1) {
            print_catalogues_command();
            Responder::click(&selection_form(), "cmdMSSall");
            selection_form().hide_form();
        } else {
            question = {};
            main_window->Toolbar1_ButtonClick(14); // "Print the display"
        }
        EXPECT_EQ(pages, 1);
        EXPECT_FALSE(pv.is_shown());
        EXPECT_EQ(print_settings.preview_closed, PX_main::True);
        EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::Default);
        EXPECT_TRUE(printouts_in(store_->folder()).empty());
    }
}


// The selection form from the keyboard: Enter presses SELECT, Escape CANCEL,
// and after the preview SELECT started has closed the form has the keyboard
// back, with no window manager to hand it on.
TEST_F(CataloguePreview, TheSelectionFormTakesEnterAndEscapeAlsoAfterItsPreview)
{
    PX_StrSel& sel = selection_form();
    PX_print_pv& pv = preview_form();
    answer_preview_question(true);
    print_catalogues_command();
    ASSERT_TRUE(sel.is_shown());
    ASSERT_TRUE(window_takes_keys(&sel));
    std::vector<std::string> shown;
    Responder::push([&](QWidget*) {
        shown = preview_page_entries();
        Responder::click(&pv, "Command2"); // CLOSE
    });
    Responder::press(Qt::Key_Down); // from the current file's line to the next
    Responder::press(Qt::Key_Return);
    ASSERT_FALSE(shown.empty()) << "Enter started no printout";
    EXPECT_EQ(shown.front(), "Storage file: " + store_->in_folder("twelve.pwz"));
    EXPECT_FALSE(pv.is_shown());
    ASSERT_TRUE(sel.is_shown());
    EXPECT_TRUE(window_takes_keys(&sel)) << "the form is back without the keyboard";
    Responder::press(Qt::Key_Escape);
    EXPECT_FALSE(sel.is_shown()) << "Escape left the form open";
    sel.hide_form();

    // Shown again, it has the keyboard again, on its list.
    answer_preview_question(true);
    print_catalogues_command();
    ASSERT_TRUE(sel.is_shown());
    EXPECT_TRUE(window_takes_keys(&sel)) << "the form is shown again without the keyboard";
    EXPECT_EQ(sel.focusWidget(), sel.lstMSS.list());
    Responder::press(Qt::Key_Escape);
    EXPECT_FALSE(sel.is_shown()) << "Escape left the form open";
    EXPECT_TRUE(window_takes_keys(main_window)) << "the keyboard went nowhere when the form went";
    sel.hide_form();
}

} // namespace
