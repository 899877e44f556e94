/*
 * Brings the program from an empty state to a usable main window, and ends it again. init_program
 * runs the steps in a fixed order: constants and tables first, then the screen measure, the forms,
 * their registries and layout, and last the viewpoint, the stored records and the start-up flags.
 * The steps pass their results on through shared global structures, not through return values, so
 * a step moved ahead of the one that fills its input would work with unset values. The registries
 * hold plain pointers through which other code reaches forms and controls.
 */
#include "graph/shell/PX_main.h"

#include "graph/state/MsgBx.h"
#include "graph/shell/PX_mdi.h"
#include "graph/shell/entry_layout.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/shell/program_forms.h"
#include "graph/shell/show_record.h"
#include "graph/state/program_state.h"
#include "graph/shell/viewpoint.h"
#include "graph/store/store_startup.h"
#include "graph/surface_host/surface_control.h"
#include "platform/forms/application.h"
#include "platform/forms/colour.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/screen.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/runtime_error.h"
#include "platform/system/data_folder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include <cmath>

namespace PX_main {

namespace {

// Set by exit_program and not cleared again in the run.
bool exit_was_requested = false;

// The ratio of long to short side used for both the drawing picture and the preview page.
constexpr double sqrt2 = 1.4142135623730951;

// A null form gives a null control, so callers need one check for both cases. The index picks a
// member of a control array; -1 stands for a control outside any array.
forms::Control* find(forms::Form* f, const char* name, int index = -1) { return f ? f->control(name, index) : nullptr; }

void set_texts_and_paths()
{
    std::string error;
    make_data_folder(data_folder(), error); // a failure shows when the store first writes
    // Keeps its closing slash, because file names are appended to it directly, as for
    // list_file_path below.
    storage_state.program_folder = data_folder() + "/";
    about_texts.product_title = "PLOTWISE";
    about_texts.program_description = std::string(
                                          "A package to graph functions using Cartesian, Polar and Parametric ") +
                                      "coordinates in 2D and 3D with 'hidden line' and stereo facilities.";
    about_texts.contact_address = "Plotwise, plotwise@example.org";
    about_texts.version_major = 2;
    about_texts.version_minor = 6;
    about_texts.version_revision = 5;
    about_texts.legal_notice = "Copyright \u00A9 Plotwise. All rights reserved.";
    about_texts.comment = "Comments and ideas are welcome at the contact address.";
    storage_state.list_file_path = storage_state.program_folder + "STR-DATA.txt";
    storage_state.default_store_entry = std::string("\\") + "DEF-STORE.pwz";
}

void set_message_boxes()
{
    // The style and the service are both built on the message box form, so they go before it is
    // replaced and are then made anew on the new one.
    service_objects.message_box_style.reset();
    service_objects.message_box_service.reset();
    service_objects.message_box_form = std::make_unique<mesage_box>();
    service_objects.message_box_style = std::make_unique<MsgBx>(*service_objects.message_box_form);
    service_objects.message_box_service = std::make_unique<mbx>(*service_objects.message_box_form);
    service_objects.message_box_style->modify("Arial", 12, 1, forms::rgb(214, 204, 192), forms::rgb(198, 184, 168));
}

// Leaves room around the work area: a screen of 28800 by 16200 gives a width of 28620 and a height
// of 14440. The form, picture and preview sizes all start from these two, so this runs before any
// layout.
void measure_screen()
{
    // Held in 32 bits: no screen, however large, overflows them.
    print_settings.screen_height = runtime::to_long(static_cast<double>(forms::Screen::height()) - 1760);
    print_settings.screen_width = runtime::to_long(static_cast<double>(forms::Screen::width()) - 180);
    // A first value only: lay_out_drawing_picture replaces it with the picture's own proportion
    // once the picture has a width. In the example it is 14440 / 28620, about 0.50; a width of 0
    // gives 0 instead of a division by zero.
    view_settings.z_divisor = print_settings.screen_width != 0
                                  ? static_cast<Single>(static_cast<double>(print_settings.screen_height) /
                                                        print_settings.screen_width)
                                  : 0.0f;
}

// The registry does not own the forms: program_forms keeps them, and the pointers hold only as
// long as it does. It must therefore be filled again whenever program_forms is replaced.
void fill_forms_registry(PX_mdi& main_window)
{
    const program_forms_t& program_forms = main_window.program_forms;
    auto& r = registries.forms_registry;
    // Clears every slot first, so none keeps a pointer from an earlier filling.
    r = {};
    r[form_slot::PX_mdi] = &main_window;
    r[form_slot::PX_graph] = program_forms.PX_graph.get();
    r[form_slot::PX_cat] = program_forms.PX_cat.get();
    r[form_slot::PX_Conf_Del] = program_forms.PX_Conf_Del.get();
    r[form_slot::PX_Str_Nme] = program_forms.PX_Str_Nme.get();
    r[form_slot::PX_StrSel] = program_forms.PX_StrSel.get();
    r[form_slot::PX_persp] = program_forms.PX_persp.get();
    r[form_slot::PX_surf_plot] = program_forms.PX_surf_plot.get();
    r[form_slot::PX_surf_setup] = program_forms.PX_surf_setup.get();
    r[form_slot::PX_about] = program_forms.PX_about.get();
    r[form_slot::PX_print_pv] = program_forms.PX_print_pv.get();
}

void load_icon(PX_mdi& main_window)
{
    // A missing icon was reported once already by the message box's styling;
    // the window goes on with the default icon.
    try {
        // Only a RuntimeError is swallowed here; any other exception leaves init_program and stops
        // the start-up.
        main_window.set_icon(QIcon(forms::load_picture(forms::App::path() + "/Tarnwick.ico")));
    } catch (const runtime::RuntimeError&) {
    }
}

// Needs the PX_graph slot filled, since the form is used without a null check. The strip gets its
// size before the frames do, because each frame copies the strip's client area.
void lay_out_entry_form()
{
    forms::Form* g = registries.forms_registry[form_slot::PX_graph];
    g->set_height(print_settings.screen_height + 400);
    g->set_width(print_settings.screen_width + 120);
    g->show_form();
    g->set_top(0);
    g->set_left(0);
    auto* tabs = dynamic_cast<forms::TabStrip*>(find(g, "TabStrip1"));
    if (tabs) {
        tabs->move(200, 200, 8400, 5200);
        for (int k = 0; k < 9; ++k) {
            if (auto* frame = dynamic_cast<forms::Frame*>(find(g, "Frame1", k))) {
                // All nine frames get the same rectangle and lie on top of each other; PX_graph
                // shows just the front one.
                frame->move(tabs->client_left(), tabs->client_top(), tabs->client_width(), tabs->client_height());
                frame->set_border(false);
            }
        }
    }
}

// Runs after lay_out_entry_form, because the picture is centred in the width the form was given
// there. It also needs picture_extent from set_numbers for the scale.
void lay_out_drawing_picture()
{
    forms::Form* g = registries.forms_registry[form_slot::PX_graph];
    auto* pic1 = dynamic_cast<forms::PictureBox*>(find(g, "pic1"));
    registries.picture_registry[picture_slot::pic1] = pic1;
    if (pic1) {
        pic1->set_top(0);
        pic1->set_width(print_settings.screen_width);
        // Landscape proportion, with the fraction cut off: a width of 28620 gives a height of
        // 20237. z_divisor below then becomes about 0.707.
        pic1->set_height(static_cast<std::int32_t>(pic1->width() / sqrt2));
        // The form is 120 wider than the picture, which leaves 60 on either side.
        pic1->set_left((g->width() - pic1->width()) / 2);
        const double extent = view_settings.picture_extent;
        // Both axes run from 0 to picture_extent with y growing upwards, which is why the paste
        // corners in PX_graph give the top buttons the larger y. One unit is longer across than
        // down, as the picture is wider than it is high.
        pic1->scale(0, extent, extent, 0);
        // The polar curves and the polar scale stretch their vertical offsets
        // by this divisor so that they come out round: it is the picture's own
        // proportion of a vertical to a horizontal unit, not the screen's.
        if (pic1->width() > 0)
            view_settings.z_divisor = static_cast<Single>(static_cast<double>(pic1->height()) / pic1->width());
    }
    // Registered here so that the snapshot picture can be reached like pic1; the slot is null if
    // the form or the control is absent.
    registries.picture_registry[picture_slot::surface_snapshot] = dynamic_cast<forms::PictureBox*>(
        find(registries.forms_registry[form_slot::PX_surf_plot], "Picture1"));
}

// Sizes and places the secondary forms at fixed positions that do not depend on the measured
// screen. Both helpers skip a null form.
void place_other_forms()
{
    auto place = [](forms::Form* f, std::int32_t top, std::int32_t left) {
        if (f) {
            f->set_top(top);
            f->set_left(left);
        }
    };
    auto size = [](forms::Form* f, std::int32_t width, std::int32_t height) {
        if (f) {
            f->set_width(width);
            f->set_height(height);
        }
    };
    auto& r = registries.forms_registry;
    size(r[form_slot::PX_cat], 11000, 3000);
    place(r[form_slot::PX_cat], 400, 400);
    place(r[form_slot::PX_persp], 20, 6600);
    size(r[form_slot::PX_surf_plot], 8400, 9800);
    place(r[form_slot::PX_surf_plot], 100, 6000);
    size(r[form_slot::PX_surf_setup], 8000, 4600);
    place(r[form_slot::PX_surf_setup], 1000, 4000);
    place(r[form_slot::PX_about], 6000, 10000);
    // These forms wait hidden until they are called for. PX_about is placed above but its
    // visibility is left alone.
    for (std::size_t slot : {form_slot::PX_cat, form_slot::PX_persp, form_slot::PX_surf_plot, form_slot::PX_surf_setup})
        if (r[slot])
            r[slot]->hide_form();
}

// Looks up controls by name and index once, so that other code can use slots. A name that is not
// found leaves null in its slot, hence the checks before a control is moved. Needs the forms
// registry, and progress_max from set_tables.
void fill_control_registry(PX_mdi& main_window)
{
    auto& c = registries.control_registry;
    c = {};
    forms::Form* g = registries.forms_registry[form_slot::PX_graph];
    for (int k = 0; k < 9; ++k)
        c[control_slot::resolution_lists + static_cast<std::size_t>(k)] = find(g, "List1", k);
    // The Check1 index is not the frame's kind: box 2 is in frame 5, box 0 in frame 0 and box 1 in
    // frame 6. PX_graph::Check1_Click reads its value through these slots.
    c[control_slot::surface_box_frame_5] = find(g, "Check1", 2);
    c[control_slot::surface_box_frame_0] = find(g, "Check1", 0);
    c[control_slot::surface_box_frame_6] = find(g, "Check1", 1);
    // Frame 0 holds Command1 4 to 7, in the order TL, TR, BL, BR.
    for (int n = 0; n < 4; ++n)
        c[control_slot::frame_0_corners + static_cast<std::size_t>(n)] = find(g, "Command1", 4 + n);
    c[control_slot::frame_0_add_label] = find(g, "Label8", 1);
    // cdc1 and pb1 are members of the main window, so their slots are valid only while that window
    // lives.
    c[control_slot::cdc1] = &main_window.cdc1;
    c[control_slot::catalogue_list] = find(registries.forms_registry[form_slot::PX_cat], "List1");
    c[control_slot::catalogue_label] = find(registries.forms_registry[form_slot::PX_cat], "Label1");
    c[control_slot::delete_label] = find(registries.forms_registry[form_slot::PX_Conf_Del], "Label1");
    c[control_slot::TabStrip1] = find(g, "TabStrip1");
    c[control_slot::pb1] = &main_window.pb1;
    main_window.pb1.set_max(plot_state.progress_max);
    main_window.pb1.set_visible(false);

    forms::Form* surf = registries.forms_registry[form_slot::PX_surf_plot];
    c[control_slot::KVOS1] = find(surf, "KVOS1");
    if (c[control_slot::KVOS1])
        c[control_slot::KVOS1]->move(200, 200, 8000, 8000);
    for (int n = 0; n < 4; ++n) {
        // The names run from Frame2 to Frame5 for n = 0 to 3, and the frames stand in a row at
        // left 400, 2000, 3600 and 5200.
        forms::Control* frame = find(surf, ("Frame" + std::to_string(n + 2)).c_str());
        c[control_slot::surface_frames + static_cast<std::size_t>(n)] = frame;
        if (frame) {
            frame->set_top(8300);
            frame->set_left(400 + 1600 * n);
        }
    }
    forms::Form* setup = registries.forms_registry[form_slot::PX_surf_setup];
    for (int n = 0; n < 4; ++n)
        c[control_slot::colour_swatches + static_cast<std::size_t>(n)] = find(setup, "Picture1", n);
    c[control_slot::font_name_box] = find(setup, "Text2");
    c[control_slot::font_size_box] = find(setup, "Text1");
    c[control_slot::bold_box] = find(setup, "Check1", 0);
    c[control_slot::italic_box] = find(setup, "Check1", 1);
    // Label8 0 belongs to frame 6 and Label8 1 to frame 0, so frame 0's label is also in
    // frame_0_add_label. The corner buttons below follow the same order: 0 to 3 for frame 6, 4 to
    // 7 for frame 0.
    c[control_slot::add_labels] = find(g, "Label8", 0);
    c[control_slot::add_labels + 1] = find(g, "Label8", 1);
    for (int n = 0; n < 8; ++n)
        c[control_slot::corner_buttons + static_cast<std::size_t>(n)] = find(g, "Command1", n);
    c[control_slot::surface_label] = find(surf, "Label2");
    c[control_slot::surface_print] = find(surf, "Command1");
    if (c[control_slot::surface_label]) {
        c[control_slot::surface_label]->set_top(8300);
        c[control_slot::surface_label]->set_left(6800);
    }
    if (c[control_slot::surface_print]) {
        c[control_slot::surface_print]->set_top(9000);
        c[control_slot::surface_print]->set_left(6800);
    }
    forms::Form* pv = registries.forms_registry[form_slot::PX_print_pv];
    c[control_slot::preview_picture] = find(pv, "Picture1");
    c[control_slot::preview_next] = find(pv, "Command3");
    c[control_slot::preview_previous] = find(pv, "Command4");
}

// The label texts repeat the three numbers by hand, in the order distance, angle, elevation. A
// default changed in one place must be changed in the other, or the dialog shows a viewpoint that
// is not in use.
void set_viewpoint_defaults()
{
    view_settings.view_distance = 1600;
    view_settings.view_angle = 45;
    view_settings.view_elevation = 35;
    forms::Form* persp = registries.forms_registry[form_slot::PX_persp];
    const char* texts[] = {"1600", "45", "35"};
    for (int i = 0; i < 3; ++i)
        if (forms::Control* l = find(persp, "Label1", i))
            l->set_text(texts[i]);
}

// Works from the screen measure and the reference width, and reaches the two preview buttons
// through the control registry, so it comes after all three are set.
void set_preview_size()
{
    print_settings.preview_height = print_settings.screen_height - 200;
    // The preview page stands upright: a screen_height of 14440 gives a height of 14240 and a
    // width of 10069.
    print_settings.preview_width = runtime::to_long(print_settings.preview_height / sqrt2);
    forms::Form* pv = registries.forms_registry[form_slot::PX_print_pv];
    if (pv) {
        pv->set_height(print_settings.screen_height);
        pv->set_width(print_settings.preview_width);
        pv->set_top(1000);
        pv->set_left((print_settings.screen_width - print_settings.preview_width) / 2);
        if (forms::Control* p = find(pv, "Picture1"))
            p->move(p->left(), 200, print_settings.preview_width, print_settings.preview_height);
        pv->hide_form();
    }
    // The upright page's height is set against reference_width, the longer reference side: 14240 /
    // 16488 is about 0.86.
    print_settings.preview_scale = static_cast<Single>(static_cast<double>(print_settings.preview_height) /
                                                       print_settings.reference_width);
    for (std::size_t slot : {control_slot::preview_next, control_slot::preview_previous})
        if (forms::Control* b = registries.control_registry[slot])
            b->set_visible(true);
}

} // namespace

// Sets the constants and drawing defaults that the later start-up steps read, so it must come
// before the layout.
void set_numbers()
{
    math_constants.tiny = 1e-20f;
    math_constants.huge = 1e20f;
    math_constants.y_limit_factor = 50;
    view_settings.plot_fraction = 0.95f;
    print_settings.usable_fraction = 0.92f;
    print_settings.reference_width = 16488;
    print_settings.reference_height = 11443;
    print_settings.page_number = 1;
    print_settings.output_scale = 1;
    drawing_options.axes_option = 0;
    math_constants.pi = 4 * std::atan(1.0);
    math_constants.e = std::exp(1.0);
    drawing_options.line_width = 1;
    drawing_options.line_style = 0;
    drawing_options.stereo_type = 1;
    view_settings.picture_extent = 1024;
    drawing_options.max_graphs = 10;
    // The centre follows from picture_extent, which must be assigned first: 1024 gives 512 on both
    // axes.
    view_settings.viewport_centre_x = view_settings.picture_extent / 2;
    view_settings.viewport_centre_y = view_settings.picture_extent / 2;
}

// Fills the lookup tables and the starting state of a plot.
void set_tables()
{
    // The colours sit at 1 to 10, with a plain 0 in front: 1 is black, 2 blue, 6 red and 10
    // yellow, with even steps between the last three.
    tables.colour_table = {0,
                           static_cast<double>(forms::rgb(0, 0, 0)),
                           static_cast<double>(forms::rgb(0, 0, 255)),
                           static_cast<double>(forms::rgb(64, 0, 192)),
                           static_cast<double>(forms::rgb(128, 0, 128)),
                           static_cast<double>(forms::rgb(192, 0, 64)),
                           static_cast<double>(forms::rgb(255, 0, 0)),
                           static_cast<double>(forms::rgb(255, 64, 0)),
                           static_cast<double>(forms::rgb(255, 128, 0)),
                           static_cast<double>(forms::rgb(255, 192, 0)),
                           static_cast<double>(forms::rgb(255, 255, 0))};
    plot_state.stereo_pass = 0;
    plot_state.anaglyph_pass = 0;
    // Entries 1 and 2 are the ones filled, with cyan and red; entry 0 is left as it was.
    tables.red_blue_table[1] = {static_cast<double>(forms::rgb(0, 255, 255)), 13};
    tables.red_blue_table[2] = {static_cast<double>(forms::rgb(255, 0, 0)), 9};
    plot_state.draw_mode = 13;
    plot_state.pass_colour = 0;
    plot_state.progress_max = 1000;
    for (std::size_t k = 0; k < 9; ++k)
        tables.graph_type_names[k] = graph_type_name_texts[k];
    tables.function_prefixes = {"z = ", "x = ", "y = ", "z = ", "r = ", "a = "};
    tables.mode_tooltips = {"Superimpose graphs", "Plot a SINGLE graph"};
    tables.surface_type_names = {"SURFACE PLOT", "SURFACE OF REVOLUTION", "SURFACE PLOT"};
    // Entry k, counted from 0, names the angle (k + 1) * pi/6, so entry 3 is 2pi/3. The angle 0
    // has no entry.
    tables.polar_angle_labels = {{{"pi/6", 5, 15},
                                  {"pi/3", 5, 20},
                                  {"pi/2", 10, 10},
                                  {"2pi/3", -35, 10},
                                  {"5pi/6", -30, 10},
                                  {"pi", -15, 5},
                                  {"7pi/6", -30, 5},
                                  {"4pi/3", -35, 5},
                                  {"3pi/2", -10, 10},
                                  {"5pi/3", 0, 0},
                                  {"11pi/6", 5, 5}}};
}

void init_program(PX_mdi& main_window)
{
    // Must be False before the forms are made: the PX_graph constructor shows its front frame on
    // the strength of it, and Check1_Click then only notes the box without switching the surface
    // mode.
    status_flags.startup_done = False;
    set_texts_and_paths();
    set_message_boxes();
    set_numbers();
    set_tables();
    measure_screen();
    // From here on the forms exist; the registries and layouts below all depend on it.
    main_window.program_forms = make_program_forms(main_window.mdi_area());
    fill_forms_registry(main_window);
    load_icon(main_window);
    lay_out_entry_form();
    lay_out_drawing_picture();
    place_other_forms();
    fill_control_registry(main_window);
    registries.button_registry = {};
    registries.button_registry[button_slot::store] = main_window.Toolbar1().button(10);
    set_viewpoint_defaults();
    set_preview_size();
    // Follows set_viewpoint_defaults, so that the coefficients are worked out from the default
    // angle and not from an unset one.
    view_coefficients(view_settings.view_angle);
    hand_store_view_steps();
    // The list path was set by set_texts_and_paths. The records are scanned before the menus are
    // enabled from store_has_records.
    read_store_list(storage_state.list_file_path);
    scan_records(storage_state.current_storage_file);
    enable_store_menus(storage_state.store_has_records);
    layout_entry_frames();
    // Set only after the entry frames are laid out. From now on a click on a surface box takes
    // effect, and the frames show or hide by frames_shown alone.
    status_flags.startup_done = True;
    function_settings.graph_type = 0;
    function_settings.plotted_type = 0;
    status_flags.frames_shown = True;
    if (forms::Control* tabs = registries.control_registry[control_slot::TabStrip1])
        tabs->set_visible(true);
    surface_control::report_if_missing();
}

// Releases the services, hides the windows and asks the event loop to end. The message box
// services are null afterwards, so nothing may show a message through them once this has run.
void exit_program()
{
    service_objects.message_box_style.reset();
    service_objects.message_box_service.reset();
    service_objects.help_service.reset();
    // QCoreApplication::exit has no effect while no event loop is running, so an exit asked for
    // during start-up can be seen only through this flag.
    exit_was_requested = true;
    // Every form goes with the program; nothing is saved.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

bool exit_requested() { return exit_was_requested; }

} // namespace PX_main
