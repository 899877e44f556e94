/*
 * Works the main window's combos and toolbar buttons, the storage file dialogs and the Plot button
 * on the started program, then reads the outcome from drawing_options, function_settings and the
 * controls. The program outlives each test, so the fixture returns the combos to their first lines
 * and ends superimposing afterwards. Modal dialogs are answered by callbacks that have to be
 * pushed before the call that opens them. The last test follows a whole plot from the entry boxes
 * to the pixels of the picture.
 */
#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/shell/storage_file_commands.h"
#include "graph/support/started_program.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

// Picks a line of a combo as a user does (the click handler runs).
void pick(forms::ComboBox& c, int line)
{
    // Changing the index from code does not emit activated, which Qt keeps for choices by the
    // user, so the signal is sent by hand. The index goes first so that a handler reading the
    // combo finds the new line.
    c.combo()->setCurrentIndex(line);
    emit c.combo()->activated(line);
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = &started_program();
        // Drops answers left by an earlier test, which could otherwise reply to this test's
        // dialogs.
        forms::Responder::clear();
    }
    void TearDown() override
    {
        // Back to the start-up choices for the next test.
        pick(main->ImageCombo1, 0);
        pick(main->ImageCombo2, 0);
        pick(main->ImageCombo3, 0);
        pick(main->Combo1, 0);
        // The button toggles, so an unconditional click would switch superimposing on for a test
        // that had left it off.
        if (drawing_options.single_mode == 0)
            main->Toolbar1().button(12)->click();
    }
    PX_mdi* main = nullptr;
};

} // namespace

TEST_F(MainWindow, WideLinesForceSolidAndLockTheStyle)
{
    // A style other than solid is picked first, so that the forced return to style 0 is a visible
    // change.
    pick(main->ImageCombo2, 2);
    EXPECT_EQ(drawing_options.line_style, 2);
    pick(main->ImageCombo1, 2);
    EXPECT_EQ(drawing_options.line_width, 3);
    EXPECT_EQ(drawing_options.line_style, 0);
    EXPECT_EQ(main->ImageCombo2.value(), 0);
    EXPECT_EQ(main->ImageCombo2.text(), "Solid");
    EXPECT_FALSE(main->ImageCombo2.enabled());
    pick(main->ImageCombo1, 0);
    EXPECT_EQ(drawing_options.line_width, 1);
    EXPECT_TRUE(main->ImageCombo2.enabled());
}

TEST_F(MainWindow, ModeButtonTogglesUnlessAStereoTypeIsChosen)
{
    forms::ToolbarButton* mode = main->Toolbar1().button(12);
    mode->click();
    EXPECT_EQ(drawing_options.single_mode, 0);
    // The two fields move in opposition: superimpose_on is -1 while single_mode is 0, and 0 while
    // single_mode is 1.
    EXPECT_EQ(drawing_options.superimpose_on, -1);
    EXPECT_EQ(mode->tooltip(), "Superimpose graphs");
    mode->click();
    EXPECT_EQ(drawing_options.single_mode, 1);
    EXPECT_EQ(drawing_options.superimpose_on, 0);
    EXPECT_EQ(mode->tooltip(), "Plot a SINGLE graph");

    pick(main->ImageCombo3, 1);
    EXPECT_EQ(drawing_options.stereo_type, 2);
    mode->click();
    EXPECT_EQ(drawing_options.single_mode, 1);
    EXPECT_EQ(mode->tooltip(), "Plot a SINGLE graph");
}

TEST_F(MainWindow, ChoosingAStereoTypeWhileSuperimposingReturnsToSingleMode)
{
    for (int stereo_line : {1, 2}) {
        // Back to no stereo first, since the mode button does nothing while a stereo type from the
        // previous pass is still chosen.
        pick(main->ImageCombo3, 0);
        main->Toolbar1().button(12)->click();
        ASSERT_EQ(drawing_options.single_mode, 0);
        pick(main->ImageCombo3, stereo_line);
        EXPECT_EQ(drawing_options.stereo_type, stereo_line + 1);
        EXPECT_EQ(drawing_options.single_mode, 1);
        EXPECT_EQ(drawing_options.superimpose_on, 0);
        EXPECT_EQ(main->Toolbar1().button(12)->tooltip(), "Plot a SINGLE graph");
    }
}

TEST_F(MainWindow, AxesComboSetsTheAxesOption)
{
    for (int line : {1, 2, 0}) {
        pick(main->Combo1, line);
        EXPECT_EQ(drawing_options.axes_option, line);
    }
}

TEST_F(MainWindow, ViewpointButtonBringsTheViewpointFormToTheFront)
{
    forms::Form* persp = registries.forms_registry[form_slot::PX_persp];
    // Hidden first, so that finding it shown afterwards is the work of the button.
    persp->hide_form();
    main->Toolbar1().button(6)->click();
    EXPECT_TRUE(persp->is_shown());
    persp->hide_form();
}

TEST_F(MainWindow, CancelledStorageFileDialogsChangeNothing)
{
    const auto before = storage_state.store_list;
    const auto selected = storage_state.store_selected;
    // Values unlike the 0 restored at the end, so a cancel path that reset the record number or
    // its source would be noticed.
    function_settings.record_number = 3;
    function_settings.from_store = -1;
    std::string title;
    // Pushed before the call because the dialog is modal: select_storage_file() returns after the
    // callback has noted the title and pressed Escape.
    forms::Responder::push([&title](QWidget* w) {
        title = w->windowTitle().toStdString();
        forms::Responder::press(Qt::Key_Escape);
    });
    select_storage_file();
    EXPECT_EQ(title, "SELECT/CREATE A STORAGE FILE");
    forms::Responder::push([&title](QWidget* w) {
        title = w->windowTitle().toStdString();
        forms::Responder::press(Qt::Key_Escape);
    });
    delete_storage_file();
    EXPECT_EQ(title, "DELETE A CATALOGUE FILE");
    EXPECT_EQ(storage_state.store_list, before);
    EXPECT_EQ(storage_state.store_selected, selected);
    EXPECT_EQ(function_settings.record_number, 3);
    EXPECT_EQ(function_settings.from_store, -1);
    EXPECT_EQ(forms::Responder::unanswered(), 0);
    function_settings.record_number = 0;
    function_settings.from_store = 0;
}

namespace {

// Counts pixels whose grey value is below 128 on the scale of 0 to 255, so white background and
// light colours are left out.
int dark_pixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

TEST_F(MainWindow, PlotButtonPlotsTheCurrentEntry)
{
    auto& g = static_cast<PX_graph&>(*registries.forms_registry[form_slot::PX_graph]);
    g.TabStrip1->select(7); // y = f(x)
    ASSERT_EQ(function_settings.graph_type, 6);
    g.Text1[6]->set_text("y = sin(x)");
    g.text4[6]->set_text("-pi");
    g.Text5[6]->set_text("pi");
    g.List1[6]->set_value(0);
    pick(main->Combo1, 2); // no axes: only the curve is dark
    // The picture is emptied and checked for zero dark pixels, so those counted after the click
    // come from this plot.
    clear_picture();
    ASSERT_EQ(dark_pixels(registries.picture_registry[picture_slot::pic1]->image()), 0);

    main->Toolbar1().button(11)->click();
    EXPECT_EQ(status_flags.cancelled, 0);
    // The stored text is what follows the equals sign, with its leading space kept: "y = sin(x)"
    // becomes " sin(x)".
    EXPECT_EQ(function_settings.function_text, " sin(x)");
    EXPECT_EQ(function_settings.plotted_type, 6);
    EXPECT_GT(dark_pixels(registries.picture_registry[picture_slot::pic1]->image()), 100);
    EXPECT_EQ(forms::Responder::unanswered(), 0);
    // The picture belongs to the shared program, so the curve is wiped before another test looks
    // at it.
    clear_picture();
}
