// Printing the graph display, the catalogues and the surface view, to PDF
// files (no printer is installed here) and through the preview's buttons.
#include "graph/store/store_test_support.h"
#include "graph/support/printouts.h"
#include "graph/support/saved_global_sets.h"
#include "graph/support/started_program.h"

#include "graph/shell/PX_graph.h"
#include "graph/shell/plot_command.h"
#include "graph/shell/show_record.h"
#include "graph/store/PX_StrSel.h"
#include "graph/store/PX_print.h"
#include "graph/store/PX_print_pv.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_view.h"

#include "platform/forms/list_box.h"
#include "platform/forms/print_target.h"
#include "support/responder.h"
#include "support/small_filesystem.h"
#include "platform/forms/screen.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWindow>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using forms::Responder;

namespace {

constexpr const char* printer_title = "PRINTER OPTIONS, (Pre-set for A4 paper)";

// What one preview page showed when it came up.
struct ShownPage {
    int page_number = 0;
    bool next_enabled = false;
    bool previous_enabled = false;
    float output_scale = 0;
    QImage image;
    forms::MousePointer pointer = forms::MousePointer::Default;
};

class Printing : public ::testing::Test, public StoreAnswers {
protected:
    void SetUp() override
    {
        started_program();
        saved_ = std::make_unique<saved_global_sets>();
        print_before_ = print_settings;
        Responder::clear();
        Responder::set_strict(true);
        store_ = std::make_unique<FreshStore>();
        hand_store_view_steps();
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

    std::string in_folder(const std::string& name) const { return store_->in_folder(name); }

    static void answer_preview_question(bool preview, SeenBox& seen)
    {
        answer_box(seen, preview ? "Command4" : "Command3");
    }
    // Print (Enter) or Cancel (Escape) on the printer dialog, which a person
    // sees in front of every window, over the preview when one is up, with
    // the keyboard.
    static void answer_printer_dialog(bool accept, std::string* title = nullptr)
    {
        Responder::push([accept, title](QWidget* w) {
            if (title)
                *title = w->windowTitle().toStdString();
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            expect_in_front_with_the_keyboard(*d);
            Responder::press(accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
    static void expect_in_front_with_the_keyboard(QWidget& w)
    {
        QWindow* window = w.windowHandle();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QGuiApplication::topLevelAt(w.mapToGlobal(w.rect().center())), window)
            << w.windowTitle().toStdString() << " is behind another window";
        EXPECT_EQ(QGuiApplication::focusWindow(), window) << w.windowTitle().toStdString() << " lacks the keyboard";
        if (preview_form().isVisible()) {
            EXPECT_EQ(window->transientParent(), preview_form().windowHandle()) << "not kept over the preview";
        }
    }
    // Notes the page the preview shows, then runs the buttons' clicks.
    static void on_preview_page(std::vector<ShownPage>& pages, std::vector<const char*> buttons)
    {
        Responder::push([&pages, buttons](QWidget* w) {
            PX_print_pv& pv = preview_form();
            EXPECT_EQ(w, &pv);
            pages.push_back({print_settings.page_number, pv.Command3.enabled(), pv.Command4.enabled(),
                             print_settings.output_scale, pv.Picture1.image().copy(), forms::Screen::mouse_pointer()});
            for (const char* b : buttons)
                Responder::click(&pv, b);
        });
    }

    // The PDF files the printing left in the data folder, in order.
    std::vector<std::string> printouts() const { return printouts_in(store_->folder()); }

    std::unique_ptr<FreshStore> store_;

private:
    std::unique_ptr<saved_global_sets> saved_;
    PX_main::print_settings_t print_before_;
};

// Prints the display page of function_settings as it stands; the page's text.
std::string display_page_text(const std::string& folder)
{
    SeenBox question, saved;
    StoreAnswers::answer_box(question, "Command3");                      // NO: the printer
    Responder::push([](QWidget*) { Responder::press(Qt::Key_Return); }); // Print
    StoreAnswers::answer_box(saved, "Command1");
    print_settings.print_mode = 0;
    print_request();
    const auto files = printouts_in(folder);
    return files.empty() ? std::string() : pdf_text(files.back());
}

// Kind-6 entries of four lines each, named by their number.
std::vector<store_record> many_records(int count)
{
    std::vector<store_record> r;
    for (int i = 0; i < count; ++i)
        r.push_back(make_record(6, {" x^" + std::to_string(i)}, {-2, 2}, "power " + std::to_string(i), 1, 1));
    return r;
}

TEST(PageGeometry, FollowsThePageFromTheReferencePage)
{
    struct Case {
        PX_main::Long width, height;
        PX_main::Integer orientation;
        PX_main::page_geometry_t expected;
    };
    const Case cases[] = {
        // A4 landscape: the reference page itself.
        {16488, 11443, 2, {1, 1, 16488, 11443, 10528, 800, 500, 200, 400, 15688, 1200, 2400}},
        // A4 portrait: the same with width and height changing roles.
        {11443, 16488, 1, {1, 1, 11443, 16488, 15169, 800, 500, 200, 400, 10643, 1200, 2400}},
        // A2 landscape, beyond what 16 bits hold.
        {33676,
         23811,
         2,
         {33676.f / 16488, 23811.f / 11443, 33676, 23811, 21906, 1634, 1040, 416, 832, 32042, 2451, 4902}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const PX_main::page_geometry_t g = compute_page_geometry(c.width, c.height, c.orientation);
        EXPECT_FLOAT_EQ(g.x_ratio, c.expected.x_ratio);
        EXPECT_FLOAT_EQ(g.y_ratio, c.expected.y_ratio);
        EXPECT_EQ(g.page_width, c.expected.page_width);
        EXPECT_EQ(g.page_height, c.expected.page_height);
        EXPECT_EQ(g.usable_height, c.expected.usable_height);
        EXPECT_EQ(g.left_margin, c.expected.left_margin);
        EXPECT_EQ(g.top_margin, c.expected.top_margin);
        EXPECT_EQ(g.header_offset, c.expected.header_offset);
        EXPECT_EQ(g.footer_offset, c.expected.footer_offset);
        EXPECT_EQ(g.right_edge, c.expected.right_edge);
        EXPECT_EQ(g.tab_1, c.expected.tab_1);
        EXPECT_EQ(g.tab_2, c.expected.tab_2);
    }
}

TEST_F(Printing, TheDisplayPageCarriesTheFunctionItsRangesAndThePicture)
{
    auto* form = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    ASSERT_NE(form, nullptr);
    form->TabStrip1->select(1);
    form->TabStrip1_Click();
    ASSERT_EQ(function_settings.graph_type, 0);
    form->Text1[0]->set_text("z = sin(x)*cos(y)");
    form->text4[0]->set_text("-3.14");
    form->Text5[0]->set_text("3.14");
    form->Text6[0]->set_text("-2");
    form->Text7[0]->set_text("2");
    form->List1[0]->set_value(0);
    plot_graph();
    ASSERT_FALSE(status_flags.cancelled);

    SeenBox question, saved;
    std::string title;
    answer_preview_question(false, question);
    answer_printer_dialog(true, &title);
    answer_box(saved, "Command1");
    print_settings.print_mode = 0;
    print_request();
    EXPECT_EQ(question.title, "PRINTING");
    EXPECT_EQ(question.text, "Do you want to preview the printing?");
    EXPECT_EQ(title, printer_title);
    const auto files = printouts();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(saved.title, "PRINTING");
    EXPECT_NE(saved.text.find(files[0]), std::string::npos) << saved.text;
    const std::string text = pdf_text(files[0]);
    for (const char* expected : {"PLOTWISE, 3D, z = f(x,y)", "Function: z = sin(x)*cos(y)", "X = -3.14 to 3.14",
                                 "Z factor = 1.00", "Y = -2.00 to 2.00", "Resolution = 128 x 32"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    EXPECT_NE(text.find(forms::long_date_today()), std::string::npos) << text;
    EXPECT_EQ(text.find("Record number"), std::string::npos);
    const QImage page = pdf_picture(files[0]);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()); // landscape
    // The drawing stands in the middle of the page.
    EXPECT_GT(dark_pixels(page, QRect(page.width() / 4, page.height() / 3, page.width() / 2, page.height() / 3)), 200);
}

TEST_F(Printing, TheDisplayPageFollowsTheKindAndTheStoredRecord)
{
    auto* form = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    ASSERT_NE(form, nullptr);
    struct Case {
        PX_main::Integer kind;
        bool from_store;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    const std::string list_6_first = form->List1[6]->list_count() > 0 ? form->List1[6]->list_item(0) : "";
    const Case cases[] = {
        {1,
         true,
         {"PLOTWISE, 3D, Parametric surface, x/y/z = f(u,v)", "Function: x = u U = 0.00 to 1.00 Z factor = 2.00",
          "y = v V = 0 to 3.141593", "z = u*v", "sheet", "DEF-STORE.pwz\\Record number 4"},
         {"V = 0.00"}},
        {6,
         false,
         {"PLOTWISE, 2D, y = f(x)", "Function: y = x^2 X = -2.00 to 2.00 Vertical factor = 1.00",
          "Resolution = " + list_6_first},
         {"Record number", "sheet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        function_settings.graph_type = c.kind;
        function_settings.function_text = " x^2";
        function_settings.function_texts = {" u", " v", " u*v"};
        function_settings.range_u = {0, 1, 0};
        function_settings.range_v = {0, 3.14159274f, 0};
        function_settings.range_x = {-2, 2, 0};
        function_settings.plot_factor = c.kind == 1 ? 2 : 1;
        function_settings.resolution_index = 0;
        function_settings.from_store = c.from_store ? PX_main::True : PX_main::False;
        function_settings.function_name = "sheet" + std::string(35, ' ');
        function_settings.record_number = 4;
        // Compared without blanks: the text extraction guesses them from gaps,
        // and narrow gaps in bold text come back without them.
        const auto bare = [](std::string t) { return std::erase(t, ' '), t; };
        const std::string text = bare(display_page_text(store_->folder()));
        for (const std::string& e : c.expected)
            EXPECT_NE(text.find(bare(e)), std::string::npos) << e << " in " << text;
        for (const std::string& e : c.absent)
            EXPECT_EQ(text.find(bare(e)), std::string::npos) << e << " in " << text;
    }
}

// Two storage files, the first with more entries than a page holds.
class CataloguePrinting : public Printing {
protected:
    void SetUp() override
    {
        Printing::SetUp();
        write_records(in_folder("DEF-STORE.pwz"), many_records(30));
        second = in_folder("second.pwz");
        write_records(second, {make_record(1, {" u", " v", " u*v"}, {0, 1, 0, 3.14159274f}, "sheet", 2, 2.5f)});
        ASSERT_TRUE(use_storage_file(second));
        ASSERT_TRUE(use_storage_file(in_folder("DEF-STORE.pwz")));
        ASSERT_EQ(storage_state.store_count, 2);
    }
    std::string second;
};

TEST_F(CataloguePrinting, AllFilesGoOnPagesWithContinuationHeadersAndFooters)
{
    const auto function_before = function_settings;
    SeenBox question, saved;
    answer_preview_question(false, question);
    print_settings.print_mode = 1;
    print_request();
    PX_StrSel& sel = selection_form();
    ASSERT_TRUE(sel.is_shown());
    EXPECT_EQ(sel.lstMSS.list_count(), 2);
    EXPECT_EQ(sel.lstMSS.value(), storage_state.store_selected - 1);
    answer_printer_dialog(true);
    answer_box(saved, "Command1");
    sel.cmdMSSall.click();
    EXPECT_TRUE(sel.is_shown()); // it stays open after the printout
    const auto files = printouts();
    ASSERT_EQ(files.size(), 3u);
    for (const auto& f : files)
        EXPECT_NE(saved.text.find(f), std::string::npos);
    const std::string heading = "Storage file: " + storage_state.store_list[1];
    std::vector<std::string> pages;
    for (const auto& f : files)
        pages.push_back(pdf_text(f));
    EXPECT_EQ(pages[0].find("PLOTWISE: STORED DATA"), 0u) << pages[0];
    EXPECT_NE(pages[0].find(heading), std::string::npos);
    EXPECT_NE(pages[0].find("1 Function/s: y = x^0 Variables: x = -2 to 2 Scale factor: 1 Resolution: 256 power 0"),
              std::string::npos)
        << pages[0];
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1)), std::string::npos) << pages[p];
        EXPECT_NE(pages[p].find(forms::long_date_today()), std::string::npos);
    }
    EXPECT_EQ(pages[1].find(heading + " (cont.)"), 0u) << pages[1];
    EXPECT_EQ(pages[1].find("PLOTWISE: STORED DATA"), std::string::npos);
    EXPECT_NE(pages[2].find("Storage file: " + second), std::string::npos) << pages[2];
    EXPECT_NE(pages[2].find("x = u, y = v, z = u*v Variables: u = 0 to 1, v = 0 to 3.141593 "
                            "Scale factor: 2.5 Resolution: 256 x 1024 sheet"),
              std::string::npos)
        << pages[2];
    EXPECT_NE(pages[2].find("30 Function/s: y = x^29"), std::string::npos) << pages[2];
    EXPECT_EQ(pages[2].find(heading + " (cont.)"), 0u) << pages[2]; // the first file ends on page 3
    // The current function is not touched.
    EXPECT_EQ(function_settings.graph_type, function_before.graph_type);
    EXPECT_EQ(function_settings.record_number, function_before.record_number);
    EXPECT_EQ(function_settings.function_text, function_before.function_text);
}

TEST_F(CataloguePrinting, ThePreviewPagesOnWithNextAndBackWithPrev)
{
    SeenBox question;
    std::vector<ShownPage> pages;
    answer_preview_question(true, question);
    print_settings.print_mode = 1;
    print_request();
    on_preview_page(pages, {"Command3"});
    on_preview_page(pages, {"Command3"});
    on_preview_page(pages, {"Command4"}); // PREV. on page 3
    on_preview_page(pages, {"Command2"}); // page 2 again: CLOSE
    selection_form().cmdMSSall.click();
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::array<int, 3>> expected = {{1, 1, 0}, {2, 1, 1}, {3, 0, 1}, {2, 1, 1}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].page_number, expected[i][0]);
        EXPECT_EQ(pages[i].next_enabled, expected[i][1] != 0);
        EXPECT_EQ(pages[i].previous_enabled, expected[i][2] != 0);
        EXPECT_FLOAT_EQ(pages[i].output_scale, print_settings.preview_scale);
        // Something is written near the top left of every page.
        const QImage& img = pages[i].image;
        EXPECT_GT(dark_pixels(img, QRect(0, 0, img.width() / 2, img.height() / 8)), 20);
    }
    for (const ShownPage& p : pages)
        EXPECT_EQ(p.pointer, forms::MousePointer::ArrowHourglass);
    EXPECT_EQ(forms::Screen::mouse_pointer(), forms::MousePointer::Default); // CLOSE put it back
    // Page 2 seen again is page 2 as first shown.
    EXPECT_EQ(pages[3].image, pages[1].image);
    EXPECT_FALSE(preview_form().is_shown());
    EXPECT_TRUE(printouts().empty());
}

TEST_F(CataloguePrinting, CloseOnPageOneShowsNoFurtherPage)
{
    std::vector<ShownPage> pages;
    print_settings.print_target = 1;
    print_settings.print_mode = 1;
    on_preview_page(pages, {"Command2"});
    print_catalogues(1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].page_number, 1);
    EXPECT_TRUE(pages[0].next_enabled);
    EXPECT_FALSE(pages[0].previous_enabled);
    EXPECT_EQ(print_settings.preview_closed, PX_main::True);
}

// PRINT while a page is shown prints the whole report, and NEXT then goes on
// in the preview where it stood, at its scale.
TEST_F(CataloguePrinting, NextAfterPrintGoesOnInThePreview)
{
    std::vector<ShownPage> pages;
    SeenBox saved;
    print_settings.print_target = 1;
    print_settings.print_mode = 1;
    on_preview_page(pages, {"Command1", "Command3"}); // PRINT, then NEXT
    Responder::push([](QWidget* w) {                  // the selection form over the preview
        EXPECT_EQ(w, &selection_form());
        selection_form().cmdMSSsel.click();
    });
    answer_printer_dialog(true);
    answer_box(saved, "Command1");
    on_preview_page(pages, {"Command2"});
    print_catalogues(1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].page_number, 2);
    EXPECT_FLOAT_EQ(pages[1].output_scale, print_settings.preview_scale);
    EXPECT_GT(dark_pixels(pages[1].image, QRect(0, 0, pages[1].image.width() / 2, pages[1].image.height() / 8)), 20);
    EXPECT_EQ(printouts().size(), 3u);
    EXPECT_EQ(print_settings.print_target, 0); // PRINT chose the printer for the next run
}

// Answering NO and cancelling the printer dialog prints nothing, on every report.
TEST_F(Printing, ACancelledPrinterDialogPrintsNothing)
{
    static int captures = 0;
    captures = 0;
    store_view::steps steps;
    steps.capture_surface_image = [](std::string&) {
        ++captures;
        return true;
    };
    store_view::hand_over(steps);
    for (PX_main::Integer mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        SeenBox question;
        answer_preview_question(false, question);
        answer_printer_dialog(false);
        print_settings.print_mode = mode;
        print_request();
        if (mode == 1)
            selection_form().cmdMSSall.click();
        EXPECT_EQ(status_flags.cancelled, PX_main::True);
    }
    EXPECT_EQ(captures, 0);
    EXPECT_TRUE(printouts().empty());
}

// PRINT in the preview of the display and of the surface view: the printer
// dialog comes up in front with the keyboard, Escape cancels it and the
// preview answers again; Enter prints a PDF file and the program says where.
TEST_F(Printing, PrintInAPreviewBringsThePrinterDialogInFrontAndThePreviewAnswersAfterIt)
{
    store_view::steps steps;
    steps.capture_surface_image = [](std::string&) { return true; };
    store_view::hand_over(steps);
    for (PX_main::Integer mode : {0, 2}) {
        SCOPED_TRACE(mode);
        const std::size_t before = printouts().size();
        SeenBox question, saved;
        bool cancelled_then = false;
        answer_preview_question(true, question);
        Responder::push([&cancelled_then](QWidget*) {
            PX_print_pv& pv = preview_form();
            Responder::click(&pv, "Command1"); // PRINT; Escape below
            cancelled_then = status_flags.cancelled == PX_main::True;
            Responder::click(&pv, "Command1"); // PRINT; Enter below
            Responder::click(&pv, "Command2"); // CLOSE
        });
        answer_printer_dialog(false);
        answer_printer_dialog(true);
        answer_box(saved, "Command1");
        print_settings.print_mode = mode;
        print_request();
        EXPECT_TRUE(cancelled_then);
        const auto files = printouts();
        ASSERT_EQ(files.size(), before + 1);
        EXPECT_NE(files.back().find("printout-"), std::string::npos) << files.back();
        EXPECT_EQ(saved.title, "PRINTING");
        EXPECT_NE(saved.text.find(files.back()), std::string::npos) << saved.text;
        EXPECT_FALSE(preview_form().is_shown());
    }
}

TEST_F(Printing, ASurfaceViewWithoutSnapshotSaysSoAndPrintsNothing)
{
    store_view::hand_over({});
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview);
        SeenBox question, failed;
        answer_preview_question(preview, question);
        if (!preview)
            answer_printer_dialog(true);
        answer_box(failed, "Command1");
        print_settings.print_mode = 2;
        print_request();
        EXPECT_EQ(failed.title, "PRINTING");
        EXPECT_EQ(failed.text, "No picture of the surface view could be taken (surface plots are not available), "
                               "so nothing was printed.");
    }
    EXPECT_TRUE(printouts().empty());
    EXPECT_FALSE(preview_form().is_shown());
}

// The data folder, where printouts go when there is no printer, for one scope.
class PrintoutsGoTo {
public:
    explicit PrintoutsGoTo(const std::string& folder)
    {
        if (const char* d = std::getenv("PLOTWISE_DATA_DIR"))
            before_ = d;
        ::setenv("PLOTWISE_DATA_DIR", folder.c_str(), 1);
    }
    PrintoutsGoTo(const PrintoutsGoTo&) = delete;
    PrintoutsGoTo& operator=(const PrintoutsGoTo&) = delete;
    ~PrintoutsGoTo() { ::setenv("PLOTWISE_DATA_DIR", before_.c_str(), 1); }

private:
    std::string before_;
};

std::size_t file_size(const std::string& path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}

std::string no_space() { return std::strerror(ENOSPC); }

// A one-page print on a folder that refuses it: the box says which file, why
// and that the page was not printed; nothing is said to be saved and no part
// of a page is left.
TEST_F(Printing, APageTheFolderRefusesIsSaidAndLeavesNoFile)
{
    SmallFilesystem full(4, false); // less room than any page takes
    SmallFilesystem read_only(64, true);
    // Where the machine gives no process a mount of its own (a container
    // that forbids namespaces), a real full or read-only disk cannot be had.
    if (!full.why_not().empty())
        GTEST_SKIP() << "no small filesystem on this machine: " << full.why_not();
    if (!read_only.why_not().empty())
        GTEST_SKIP() << "no small filesystem on this machine: " << read_only.why_not();
    const std::string blocker = in_folder("blocker");
    std::ofstream(blocker) << "a file where the printout folder should be";
    struct Case {
        std::string folder;
        std::string text;
    };
    const Case cases[] = {
        {full.folder(), "The printout " + full.folder() + "/printout-1.pdf cannot be written (" + no_space() +
                            ").\n\nThe page was not printed."},
        {read_only.folder(), "The printout " + read_only.folder() + "/printout-1.pdf cannot be made (" +
                                 std::strerror(EROFS) + ").\n\nThe page was not printed."},
        {blocker + "/printouts", "The printout folder " + blocker + "/printouts cannot be made (" +
                                     std::strerror(ENOTDIR) + ").\n\nThe page was not printed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        PrintoutsGoTo there(c.folder);
        SeenBox question, failed;
        answer_preview_question(false, question);
        answer_printer_dialog(true);
        answer_box(failed, "Command1");
        print_settings.print_mode = 0;
        print_request();
        EXPECT_EQ(failed.title, "PRINTING");
        EXPECT_EQ(failed.text, c.text);
        EXPECT_TRUE(printouts_in(c.folder).empty());
        std::error_code ec;
        EXPECT_TRUE(!std::filesystem::exists(c.folder, ec) || std::filesystem::is_empty(c.folder, ec));
    }
}

// Printouts named by links, one pointing nowhere and one at a person's file
// outside the folder: neither is written through; the page takes the next
// free name and the message names that file.
TEST_F(Printing, APrintoutNameThatIsALinkIsPassedOverAndTheLinkLeftAlone)
{
    QTemporaryDir outside;
    const std::string nowhere = outside.filePath("nowhere.pdf").toStdString();
    const std::string kept = outside.filePath("kept.pdf").toStdString();
    std::ofstream(kept) << "a person's own file";
    std::filesystem::create_symlink(nowhere, in_folder("printout-1.pdf"));
    std::filesystem::create_symlink(kept, in_folder("printout-2.pdf"));
    SeenBox question, saved;
    answer_preview_question(false, question);
    answer_printer_dialog(true);
    answer_box(saved, "Command1");
    print_settings.print_mode = 0;
    print_request();
    EXPECT_EQ(saved.text, "No printer is installed, so the printout was saved as PDF:\n" + in_folder("printout-3.pdf"));
    EXPECT_TRUE(std::filesystem::is_symlink(in_folder("printout-1.pdf")));
    EXPECT_TRUE(std::filesystem::is_symlink(in_folder("printout-2.pdf")));
    EXPECT_FALSE(std::filesystem::exists(nowhere)) << "written through a dangling link";
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a person's own file");
    EXPECT_NE(pdf_text(in_folder("printout-3.pdf")).find("PLOTWISE"), std::string::npos);
}

// A catalogue print onto a folder that fills up on its second page: the
// first page is saved whole and listed, the second is said to have failed
// and is gone, and no later page is begun.
TEST_F(CataloguePrinting, APageThatFillsTheFolderIsSaidAndNoCutPageIsListed)
{
    auto print_all = [this](std::vector<SeenBox>& boxes) {
        SeenBox question;
        answer_preview_question(false, question);
        print_settings.print_mode = 1;
        print_request();
        answer_printer_dialog(true);
        for (SeenBox& b : boxes)
            answer_box(b, "Command1");
        selection_form().cmdMSSall.click();
    };
    // The pages' sizes, from a print with room enough.
    std::vector<SeenBox> fine(1);
    print_all(fine);
    const auto whole = printouts();
    ASSERT_EQ(whole.size(), 3u) << fine[0].text;
    const std::size_t block = 4096;
    const std::size_t first_blocks = (file_size(whole[0]) + block - 1) / block;
    const std::size_t second_blocks = (file_size(whole[1]) + block - 1) / block;
    ASSERT_GE(second_blocks, 2u) << "the second page must be more than a block for half of it to fit";

    SmallFilesystem disk((first_blocks + second_blocks / 2) * block / 1024, false);
    // Where the machine gives no process a mount of its own (a container
    // that forbids namespaces), a real full or read-only disk cannot be had.
    if (!disk.why_not().empty())
        GTEST_SKIP() << "no small filesystem on this machine: " << disk.why_not();
    PrintoutsGoTo there(disk.folder());
    std::vector<SeenBox> boxes(2); // the failure, then what was saved
    print_all(boxes);
    const std::string first = disk.folder() + "/printout-1.pdf";
    EXPECT_EQ(printouts_in(disk.folder()), std::vector<std::string>{first});
    EXPECT_EQ(pdf_text(first), pdf_text(whole[0]));
    EXPECT_EQ(boxes[0].title, "PRINTING");
    EXPECT_EQ(boxes[0].text, "The printout " + disk.folder() + "/printout-2.pdf cannot be written (" + no_space() +
                                 ").\n\nPage 2 was not printed, and the printing stopped.");
    EXPECT_EQ(boxes[1].text, "No printer is installed, so the printout was saved as PDF:\n" + first);
}

} // namespace
