// Printing the graph display, the catalogues and the surface view, to PDF
// files (no printer is installed here) and through the preview's buttons.
#include "graph/store/store_test_support.h"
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
#include "platform/forms/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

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
        print_settings = print_before_;
        saved_.reset();
    }

    std::string in_folder(const std::string& name) const { return store_->in_folder(name); }

    static void answer_preview_question(bool preview, SeenBox& seen) { answer_box(seen, preview ? "Command4" : "Command3"); }
    static void answer_printer_dialog(bool accept, std::string* title = nullptr)
    {
        Responder::push([accept, title](QWidget* w) {
            if (title)
                *title = w->windowTitle().toStdString();
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            accept ? d->accept() : d->reject();
        });
    }
    // Notes the page the preview shows, then runs the buttons' clicks.
    static void on_preview_page(std::vector<ShownPage>& pages, std::vector<const char*> buttons)
    {
        Responder::push([&pages, buttons](QWidget* w) {
            PX_print_pv& pv = preview_form();
            EXPECT_EQ(w, &pv);
            pages.push_back({print_settings.page_number, pv.Command3.enabled(), pv.Command4.enabled(),
                             print_settings.output_scale, pv.Picture1.image().copy()});
            for (const char* b : buttons)
                Responder::click(&pv, b);
        });
    }

    // The PDF files the printing left in the data folder, in order.
    std::vector<std::string> printouts() const
    {
        std::vector<std::string> files;
        for (int n = 1; QFile::exists(QString::fromStdString(in_folder("printout-" + std::to_string(n) + ".pdf"))); ++n)
            files.push_back(in_folder("printout-" + std::to_string(n) + ".pdf"));
        return files;
    }

    std::unique_ptr<FreshStore> store_;

private:
    std::unique_ptr<saved_global_sets> saved_;
    PX_main::print_settings_t print_before_;
};

// The text of a PDF file with every run of blanks made one.
std::string pdf_text(const std::string& path)
{
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString();
}

// The first page of a PDF file rendered at 50 dots to the inch.
QImage pdf_picture(const std::string& path)
{
    QDir dir = QFileInfo(QString::fromStdString(path)).dir();
    const QString stem = dir.filePath("rendered");
    QProcess p;
    p.start("pdftoppm", {"-r", "50", "-png", "-singlefile", QString::fromStdString(path), stem});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QImage(stem + ".png");
}

int dark_pixels(const QImage& img, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 224;
    return n;
}

// Four entries to a page and a little more: 14 records make two pages and a bit.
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
        {33676, 23811, 2, {33676.f / 16488, 23811.f / 11443, 33676, 23811, 21906, 1634, 1040, 416, 832, 32042, 2451,
                           4902}},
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

} // namespace
