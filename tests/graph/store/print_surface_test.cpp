// The surface-view page: a fresh snapshot of the control and the mirrored
// view box's ranges, printed from the surface form's PRINT button.
#include "graph/surface_host/surface_host_fixture.h"

#include "graph/state/mesage_box.h"
#include "graph/shell/show_record.h"
#include "graph/store/PX_print.h"
#include "graph/support/message_boxes.h"
#include "graph/support/printouts.h"
#include "graph/surface_host/surface_host.h"

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <QDialog>
#include <QTemporaryDir>

#include <cstdlib>

using forms::Responder;

namespace {

// Prints the surface page to PDF through the real button and dialogs, then checks the file's text
// and its rendered picture. The fixture points the data folder at a temporary directory, which is
// where print_to_pdf looks for the result, and puts the environment and print settings back
// afterwards. Each print leaves its path in last and the closing message in told for the test to
// use.
class SurfacePrinting : public SurfaceHostTest {
protected:
    void SetUp() override
    {
        SurfaceHostTest::SetUp();
        print_before = print_settings;
        // getenv gives null for an unset variable, and assigning null to a std::string is
        // undefined, hence the test first.
        if (const char* d = std::getenv("PLOTWISE_DATA_DIR"))
            data_before = d;
        ::setenv("PLOTWISE_DATA_DIR", out.path().toLocal8Bit().constData(), 1);
        entry->TabStrip1->select(1);
        entry->Check1[0]->box()->click();
        entry->Text1[0]->set_text("z = sin(x)*cos(y)");
        send_function_to_control(0);
        hand_store_view_steps();
    }
    void TearDown() override
    {
        ::setenv("PLOTWISE_DATA_DIR", data_before.c_str(), 1);
        print_settings = print_before;
        SurfaceHostTest::TearDown();
    }

    // PRINT on the surface form, NO to the preview, OK to the printer dialog:
    // the text of the one PDF file written.
    std::string print_to_pdf()
    {
        // The three answers are queued before the click because the boxes come up while click() is
        // still running, and they are used in this order.
        Responder::push([](QWidget*) { Responder::click(&message_box_form(), "Command3"); }); // NO
        Responder::push([](QWidget*) { Responder::press(Qt::Key_Return); });                  // Print
        Responder::push([this](QWidget*) {                                                    // where it went
            told = message_box_form().Label1.text();
            Responder::click(&message_box_form(), "Command1");
        });
        surface_form->Command1.click();
        const auto files = printouts_in(out.path().toStdString());
        EXPECT_FALSE(files.empty()) << told;
        EXPECT_NE(told.find("saved as PDF"), std::string::npos) << told;
        // EXPECT_FALSE above does not leave the function, so an empty list must be handled before
        // back(). Files pile up within a test: after the second print the list holds two, and
        // back() is the newer.
        last = files.empty() ? std::string() : files.back();
        return last.empty() ? std::string() : pdf_text(last);
    }

    QTemporaryDir out;
    std::string data_before;
    std::string last;
    std::string told;
    PX_main::print_settings_t print_before;
};

TEST_F(SurfacePrinting, ThePagePrintsTheSnapshotAndTheMirroredRanges)
{
    // Reset gives the -5 to 5 ranges expected below.
    surface_form->btnReset.click();
    std::string text = print_to_pdf();
    for (const char* expected :
         {"SURFACE PLOT", "Function: z = sin(x)*cos(y)", "Axes ranges: X -5 to 5", "Y -5 to 5", "Z -5 to 5"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    const QImage page = pdf_picture(last);
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height()); // portrait
    // The snapshot fills a square in the upper half of the page.
    const QRect square(page.width() * 20 / 100, page.height() * 15 / 100, page.width() * 6 / 10, page.width() * 6 / 10);
    // On a page of 1000 by 1414 pixels the square starts at (200, 212) with sides of 600, so more
    // than 36000 of its 360000 pixels must be dark. A thin frame without a picture would stay far
    // below that.
    EXPECT_GT(dark_pixels(page, square), square.width() * square.height() / 10);

    // One zoom step halves the ranges, 5 to 2.5, so the second page shows that they are read anew
    // for each print.
    surface_form->btnZoomIn.click();
    text = print_to_pdf();
    for (const char* expected : {"Axes ranges: X -2.5 to 2.5", "Y -2.5 to 2.5", "Z -2.5 to 2.5"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
}

} // namespace
