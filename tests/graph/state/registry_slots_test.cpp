// Every subsystem reaches forms, controls and pictures by these fixed slots,
// so their numbers must never move.
#include "graph/state/program_state.h"

#include <gtest/gtest.h>

#include <cstddef>

// Compares the slot constants listed here with numbers written out by hand, then checks that the
// highest control and form slots listed fit their registries. The table mixes four slot groups,
// forms, pictures, buttons and controls, and one loop compares them all. Nothing is looked up in a
// registry except its size.
TEST(RegistrySlots, KeepTheirFixedNumbers)
{
    // Both values are std::size_t, so the comparison never mixes signed and unsigned; name serves
    // only the failure message.
    struct Row {
        std::size_t slot;
        std::size_t number;
        const char* name;
    };
    // The second column is literal on purpose: taken from the constants, it would follow any
    // renumbering and the test could not fail. Each group counts from 0 by itself, so 0 stands
    // here for a form, a picture, a button and a control.
    const Row rows[] = {
        {form_slot::PX_mdi, 0, "PX_mdi"},
        {form_slot::PX_graph, 1, "PX_graph"},
        {form_slot::PX_cat, 4, "PX_cat"},
        {form_slot::PX_Conf_Del, 5, "PX_Conf_Del"},
        {form_slot::PX_Str_Nme, 6, "PX_Str_Nme"},
        {form_slot::PX_StrSel, 7, "PX_StrSel"},
        {form_slot::PX_persp, 8, "PX_persp"},
        {form_slot::PX_surf_plot, 9, "PX_surf_plot"},
        {form_slot::PX_surf_setup, 10, "PX_surf_setup"},
        {form_slot::PX_about, 11, "PX_about"},
        {form_slot::PX_print_pv, 12, "PX_print_pv"},
        {picture_slot::pic1, 0, "pic1"},
        {picture_slot::surface_snapshot, 1, "surface_snapshot"},
        {button_slot::store, 0, "store"},
        {control_slot::resolution_lists, 0, "resolution_lists"},
        {control_slot::surface_box_frame_5, 9, "surface_box_frame_5"},
        {control_slot::frame_0_corners, 10, "frame_0_corners"},
        {control_slot::frame_0_add_label, 14, "frame_0_add_label"},
        {control_slot::cdc1, 24, "cdc1"},
        {control_slot::catalogue_list, 30, "catalogue_list"},
        {control_slot::catalogue_label, 34, "catalogue_label"},
        {control_slot::delete_label, 35, "delete_label"},
        {control_slot::TabStrip1, 37, "TabStrip1"},
        {control_slot::pb1, 38, "pb1"},
        {control_slot::surface_box_frame_0, 39, "surface_box_frame_0"},
        {control_slot::KVOS1, 40, "KVOS1"},
        {control_slot::surface_frames, 41, "surface_frames"},
        {control_slot::surface_box_frame_6, 45, "surface_box_frame_6"},
        {control_slot::colour_swatches, 46, "colour_swatches"},
        {control_slot::font_name_box, 50, "font_name_box"},
        {control_slot::font_size_box, 51, "font_size_box"},
        {control_slot::bold_box, 52, "bold_box"},
        {control_slot::italic_box, 53, "italic_box"},
        {control_slot::add_labels, 54, "add_labels"},
        {control_slot::corner_buttons, 56, "corner_buttons"},
        {control_slot::surface_label, 64, "surface_label"},
        {control_slot::surface_print, 65, "surface_print"},
        {control_slot::preview_picture, 66, "preview_picture"},
        {control_slot::preview_next, 67, "preview_next"},
        {control_slot::preview_previous, 68, "preview_previous"},
    };
    // EXPECT rather than ASSERT lets the loop run on, so one run names every slot that moved.
    for (const Row& r : rows)
        EXPECT_EQ(r.slot, r.number) << r.name;
    // The last slot of every range still lies inside its registry.
    EXPECT_LT(control_slot::preview_previous, registries.control_registry.size());
    // Slots count from 0, so form slot 12 needs at least 13 entries here, as control slot 68 above
    // needs 69.
    EXPECT_LT(form_slot::PX_print_pv, registries.forms_registry.size());
}
