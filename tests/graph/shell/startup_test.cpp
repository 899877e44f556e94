/*
 * Checks what the program holds once start-up has finished: default settings, lookup tables, sizes
 * worked out from the screen, the registries of forms and controls, and the main window's toolbar
 * and combos. started_program() hands each test the same kind of starting point, the running main
 * window, and is called before any global is read. Settings that other tests alter are read from
 * the snapshot of state_after_startup(), the rest from the live globals. An expected value that
 * depends on the screen holds for the test display only.
 */
#include "graph/shell/PX_mdi.h"
#include "graph/state/program_state.h"
#include "graph/support/started_program.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StartUp, GivesEveryDefault)
{
    PX_mdi& main = started_program();
    EXPECT_EQ(main.caption(), "PLOTWISE");
    // As start-up left them: other tests change these later.
    const startup_state& s = state_after_startup();
    // These references hide the globals of the same names, so the checks below read the snapshot
    // although they look like reads of live state. Names without a reference here, such as
    // print_settings and storage_state, are still the live globals.
    const auto& status_flags = s.status_flags;
    const auto& function_settings = s.function_settings;
    const auto& drawing_options = s.drawing_options;
    const auto& plot_state = s.plot_state;
    const auto& view_settings = s.view_settings;
    const auto& math_constants = s.math_constants;
    EXPECT_EQ(status_flags.startup_done, -1);
    EXPECT_EQ(status_flags.frames_shown, -1);
    EXPECT_EQ(function_settings.graph_type, 0);
    EXPECT_EQ(function_settings.plotted_type, 0);
    EXPECT_EQ(drawing_options.single_mode, 1);
    EXPECT_EQ(drawing_options.superimpose_on, 0);
    EXPECT_EQ(drawing_options.stereo_type, 1);
    EXPECT_EQ(drawing_options.axes_option, 0);
    EXPECT_EQ(drawing_options.line_width, 1);
    EXPECT_EQ(drawing_options.line_style, 0);
    EXPECT_EQ(drawing_options.max_graphs, 10);
    EXPECT_EQ(plot_state.draw_mode, 13);
    EXPECT_EQ(plot_state.progress_max, 1000);
    EXPECT_EQ(view_settings.view_distance, 1600);
    EXPECT_EQ(view_settings.view_angle, 45);
    EXPECT_EQ(view_settings.view_elevation, 35);
    EXPECT_EQ(view_settings.viewport_centre_x, 512);
    EXPECT_EQ(view_settings.viewport_centre_y, 512);
    EXPECT_EQ(view_settings.picture_extent, 1024);
    // The comparison allows a few units in the last place, so a pi worked out at run time passes
    // as well as a literal.
    EXPECT_DOUBLE_EQ(math_constants.pi, M_PI);
    EXPECT_DOUBLE_EQ(math_constants.e, std::exp(1.0));
    EXPECT_FLOAT_EQ(math_constants.huge, 1e20f);
    EXPECT_FLOAT_EQ(math_constants.tiny, 1e-20f);
    EXPECT_FLOAT_EQ(math_constants.y_limit_factor, 50);
    EXPECT_EQ(about_texts.product_title, "PLOTWISE");
    EXPECT_EQ(storage_state.default_store_entry, "\\DEF-STORE.pwz");
    // The file name is put straight after program_folder, with no separator added between them.
    EXPECT_EQ(storage_state.list_file_path, storage_state.program_folder + "STR-DATA.txt");
    EXPECT_EQ(print_settings.reference_width, 16488);
    EXPECT_EQ(print_settings.reference_height, 11443);
    EXPECT_FLOAT_EQ(print_settings.usable_fraction, 0.92f);
}

TEST(StartUp, FillsTheTables)
{
    started_program();
    // The first graph of a display is black, the tenth yellow.
    EXPECT_EQ(tables.colour_table[1], 0);
    // Colours are packed with red in the lowest byte, green times 256 and blue times 65536. This
    // entry is therefore pure blue, entry 6 pure red, and entry 10, red plus green, is 65535.
    EXPECT_EQ(tables.colour_table[2], 255 * 65536);
    EXPECT_EQ(tables.colour_table[6], 255);
    EXPECT_EQ(tables.colour_table[10], 255 + 255 * 256);
    // Green plus blue makes cyan for the first eye's pass, and entry 2 gives red for the second.
    // Each entry carries the draw mode its pass needs, so colour and mode have to be changed
    // together.
    EXPECT_EQ(tables.red_blue_table[1].colour, 255 * 256 + 255 * 65536);
    EXPECT_EQ(tables.red_blue_table[1].draw_mode, 13);
    EXPECT_EQ(tables.red_blue_table[2].colour, 255);
    EXPECT_EQ(tables.red_blue_table[2].draw_mode, 9);
    EXPECT_EQ(tables.function_prefixes[4], "r = ");
    EXPECT_EQ(tables.graph_type_names[2], "3D, Parametric line. x/y/z = f(t)");
    EXPECT_EQ(tables.mode_tooltips[0], "Superimpose graphs");
    EXPECT_EQ(tables.surface_type_names[1], "SURFACE OF REVOLUTION");
    EXPECT_STREQ(tables.polar_angle_labels[10].text, "11pi/6");
    EXPECT_EQ(tables.polar_angle_labels[3].dx, -35);
    EXPECT_EQ(tables.polar_angle_labels[1].dy, 20);
}

TEST(StartUp, LaysOutFromTheScreenSize)
{
    started_program();
    // The test display is 1920 x 1080 pixels, 28800 x 16200 twips.
    EXPECT_EQ(print_settings.screen_width, 28620);
    EXPECT_EQ(print_settings.screen_height, 14440);
    // The polar divisor is the drawing picture's proportion, whatever the screen's.
    EXPECT_FLOAT_EQ(state_after_startup().view_settings.z_divisor, 20237.0f / 28620.0f);
    // The preview is 200 twips lower than the usable screen, and its width is the height over the
    // square root of 2: 14240 / 1.41421 = 10069. The scale sets this height against
    // reference_width, the longer side of the reference page, because the preview stands upright.
    EXPECT_EQ(print_settings.preview_height, 14240);
    EXPECT_EQ(print_settings.preview_width, 10069);
    EXPECT_FLOAT_EQ(print_settings.preview_scale, 14240.0f / 16488.0f);

    forms::Form* g = registries.forms_registry[1];
    ASSERT_NE(g, nullptr);
    // The form is 120 twips wider than its picture, which leaves 60 on either side, and 400 higher
    // than the usable screen height.
    EXPECT_EQ(g->width(), 28740);
    EXPECT_EQ(g->height(), 14840);
    forms::PictureBox* pic = registries.picture_registry[0];
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 28620);
    // The cast cuts 20237.4 down to 20237, the same figure as in the polar divisor above. The
    // picture is thus higher than the form that holds it, 14840.
    EXPECT_EQ(pic->height(), static_cast<int>(28620 / std::sqrt(2.0)));
    EXPECT_EQ(pic->left(), 60);
    EXPECT_EQ(pic->top(), 0);

    forms::Form* cat = registries.forms_registry[4];
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->width(), 11000);
    EXPECT_EQ(cat->top(), 400);
    EXPECT_EQ(registries.forms_registry[8]->left(), 6600);
    EXPECT_EQ(registries.forms_registry[9]->height(), 9800);
    // Slots 41 to 44 hold four frames in one row, their left edges at 400, 2000, 3600 and 5200.
    for (int n = 0; n < 4; ++n) {
        forms::Control* frame = registries.control_registry[static_cast<std::size_t>(41 + n)];
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->top(), 8300);
        EXPECT_EQ(frame->left(), 400 + 1600 * n);
    }
}

TEST(StartUp, FillsTheRegistries)
{
    PX_mdi& main = started_program();
    const auto& f = registries.forms_registry;
    EXPECT_EQ(f[0], &main);
    for (int i : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_NE(f[static_cast<std::size_t>(i)], nullptr) << i;
    // The registry has gaps, so code that walks through it has to test each slot before using it.
    EXPECT_EQ(f[2], nullptr);
    EXPECT_EQ(f[3], nullptr);
    EXPECT_EQ(f[8]->name(), "PX_persp");
    // The registry stores base pointers, so the dialog is converted to one before the addresses
    // are compared.
    EXPECT_EQ(registries.control_registry[24], static_cast<forms::Control*>(&main.cdc1));
    EXPECT_EQ(registries.control_registry[38]->name(), "pb1");
    EXPECT_FALSE(registries.control_registry[38]->visible());
    EXPECT_EQ(registries.button_registry[0], main.Toolbar1().button(10));
    EXPECT_EQ(registries.button_registry[0]->key(), "store");
}

TEST(StartUp, MainWindowShowsSingleGraphModeAndFilledCombos)
{
    PX_mdi& main = started_program();
    // Toolbar buttons are found by position as well as by key, so inserting a button shifts the
    // numbers used here. List items count from 0: item 3 is the last of four.
    forms::ToolbarButton* mode = main.Toolbar1().button(12);
    EXPECT_EQ(mode->key(), "mono");
    EXPECT_EQ(mode->tooltip(), "Plot a SINGLE graph");
    EXPECT_EQ(main.ImageCombo1.list_count(), 4);
    EXPECT_EQ(main.ImageCombo1.list_item(3), "4pt");
    EXPECT_EQ(main.ImageCombo1.key(0), "op1");
    EXPECT_EQ(main.ImageCombo2.list_item(3), "Dash Dot");
    EXPECT_EQ(main.ImageCombo3.key(2), "rb");
    EXPECT_EQ(main.Combo1.list_item(1), "Scaled axes");
    for (forms::ComboBox* c : {&main.ImageCombo1, &main.ImageCombo2, &main.ImageCombo3, &main.Combo1})
        EXPECT_EQ(c->value(), 0);
    EXPECT_EQ(main.Toolbar1().button(6)->tooltip(), "Set 3D viewpoint values");
    EXPECT_EQ(main.Toolbar1().button(11)->tooltip(), "Draw the graph");
    // One menu item for each of the six enabled flags compared below, in the same order.
    EXPECT_EQ(main.Toolbar1().button(10)->menu_item_count(), 6);
    // A fresh data folder's default store has no records yet: nothing to
    // load, delete or list, while choosing and printing stay open.
    EXPECT_EQ(state_after_startup().store_menu_enabled, (std::array<bool, 6>{false, false, false, true, true, true}));
    EXPECT_EQ(main.Toolbar1().button(18)->menu_item_count(), 4);
}
