// The program-wide state of graph: the global sets every subsystem reads and
// writes, the constant tables and the registries of forms, controls and
// pictures indexed by fixed numbers. Types follow the program's own widths:
// Integer = int16_t, Long = int32_t, Single = float, Double = double; a flag is
// an Integer holding -1 (True) or 0 (False).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace forms {
class Form;
class Control;
class PictureBox;
class ProgressBar;
class ToolbarButton;
}

class mbx;
class MsgBx;
class mesage_box;
class HTMLHelp;

namespace PX_main {

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;
using Flag = std::int16_t;
constexpr Flag True = -1;
constexpr Flag False = 0;

enum graph_kind : Integer {
    z_of_xy = 0,
    parametric_surface = 1,
    space_line = 2,
    spherical_surface = 3,
    cylindrical_line = 4,
    cylindrical_surface = 5,
    y_of_x = 6,
    polar_2d = 7,
    parametric_2d = 8,
};

// A range of a variable: start, end and the step a plotter derives from them.
struct range_triple {
    Single start = 0;
    Single end = 0;
    Single step = 0;
};

struct range_pair {
    Single start = 0;
    Single end = 0;
};

struct function_settings_t {
    Integer graph_type = 0;
    Integer plotted_type = 0;
    std::string function_text;
    std::array<std::string, 3> function_texts;
    range_triple range_x, range_y, range_t, range_u, range_v, range_a, range_b, range_r;
    range_pair range_z;
    Single range_mid_x = 0, range_mid_y = 0, range_mid_z = 0;
    Integer resolution_index = 0;
    Integer count_1 = 0, count_2 = 0;
    Integer count_2d = 0;
    Single plot_factor = 0;
    Integer record_number = 0;
    std::string function_name;
    Flag from_store = False;
};

struct drawing_options_t {
    Integer line_width = 1;
    Integer line_style = 0;
    Integer single_mode = 1;
    Flag superimpose_on = False;
    Integer axes_option = 0;
    Integer stereo_type = 1;
    Integer max_graphs = 10;
};

struct plot_state_t {
    Integer graph_count = 0;
    Integer stereo_pass = 0;
    Integer anaglyph_pass = 0;
    Integer extra_passes = 0;
    Integer pass_index = 0;
    Integer draw_mode = 13;
    double pass_colour = 0;
    Integer progress_max = 1000;

    // The pen of the draw steps: picture position of the last point, whether
    // the next 2D point is joined to it, and the colour of the lines.
    double pen_x = 0;
    double pen_y = 0;
    Flag pen_down = False;
    double pen_colour = 0;
    // Points the draw steps have put on the picture in the graph being
    // drawn, so a graph of which nothing could be drawn is told.
    Long points_drawn = 0;
    // The floating horizon of the hidden-line plotters, horizon[row][column]
    // (row 0 upper, row 1 lower), and the width of its visibility test.
    std::array<std::vector<Single>, 2> horizon;
    Single column_step = 0;
    // y = f(x): a value beyond this size is not joined.
    Single y_limit = 0;
    // The number format of the scale labels, and the power of ten of the
    // last digit they need to tell their ticks apart.
    std::string label_format = "0";
    int label_precision = 0;
    // The sequence behind the evaluator's rnd, from a fixed seed so that a
    // plot using it repeats from run to run, and the number it gave last.
    std::mt19937 random_generator{20261231u};
    double last_random = -1;
    // The progress bar a running plot shows, found once when it is shown
    // rather than cast from its registry slot again at every point; kept only
    // while the slot still holds the control it was found in.
    forms::Control* shown_slot = nullptr;
    forms::ProgressBar* shown_bar = nullptr;
};

struct view_settings_t {
    Long view_distance = 1600;
    double view_angle = 45;
    double view_elevation = 35;
    std::array<Single, 9> view_matrix{};
    Integer picture_extent = 1024;
    Single plot_fraction = 0.95f;
    Integer viewport_size = 0;
    Single viewport_left = 0, viewport_right = 0;
    Single viewport_top = 0, viewport_bottom = 0;
    Single viewport_centre_x = 512, viewport_centre_y = 512;
    Single z_divisor = 0;
};

struct status_flags_t {
    Flag cancelled = False;
    Flag eval_error = False;
    Flag pen_hidden = False;
    Flag startup_done = False;
    Flag frames_shown = False;
};

// The steps of the entry form and the plot command that the store's loads and
// saves take. They belong to the shell above the store, which hands them over
// at start-up; until then a load only fills function_settings.
struct store_view_steps {
    void (*show_record)() = nullptr;              // the record into the entry frame of its kind
    void (*show_record_superimposed)() = nullptr; // only its function boxes and labels
    void (*clear_drawing)() = nullptr;
    void (*plot)() = nullptr;
    // The record labels, where they show, after a save made the function a new record.
    void (*show_saved_record)() = nullptr;
    // Empties the record labels that name record n of the current storage
    // file (every record for 0), once the file no longer holds it.
    void (*clear_record_labels)(Integer n) = nullptr;
    // A fresh snapshot of the surface-plot control into the snapshot picture;
    // false, with the reason, when none was taken.
    bool (*capture_surface_image)(std::string& why) = nullptr;
};

struct service_objects_t {
    // The one message-box form that both service objects drive: made by
    // start-up before them and kept to the end of the run, after they are
    // released (it must go before the application object does).
    std::unique_ptr<mesage_box> message_box_form;
    std::unique_ptr<mbx> message_box_service;
    std::unique_ptr<MsgBx> message_box_style;
    std::shared_ptr<HTMLHelp> help_service; // made on first use of the help menu
    store_view_steps store_view;
    std::string message_title;
    service_objects_t();
    ~service_objects_t();
};

struct math_constants_t {
    double pi = 0;
    double e = 0;
    Single huge = 0;
    Single tiny = 0;
    Single y_limit_factor = 0;
};

struct about_texts_t {
    std::string product_title;
    std::string program_description;
    std::string contact_address;
    // The program's version information: file version, legal notice, comment.
    int version_major = 0;
    int version_minor = 0;
    int version_revision = 0;
    std::string legal_notice;
    std::string comment;
};

} // namespace PX_main

// One stored function in memory: texts in the program's own (UTF-8) text, with
// the blank padding they were read with. Its layout in a storage file is the
// store's.
struct store_record {
    PX_main::Integer state = 0;
    PX_main::Integer kind = 0;
    std::array<std::string, 3> texts;
    std::array<PX_main::Single, 4> values{};
    PX_main::Single factor = 0;
    PX_main::Integer resolution_index = 0;
    std::string name;
};

namespace PX_main {

// The function store's set; its operations live with the store.
struct storage_state_t {
    std::string program_folder;
    std::string list_file_path;
    std::string default_store_entry;
    std::vector<std::string> store_list; // 1-based: element 0 unused
    Integer store_count = 0;
    Integer store_selected = 0;
    std::string current_storage_file;
    Integer record_slots = 0;
    std::vector<Integer> record_in_use; // 1-based: element 0 unused
    Flag store_has_records = False;
    Integer catalogue_mode = 0;
    // The one record buffer of the program, overwritten by every read.
    store_record record_buffer;
    // The current storage file's bytes as this program last read or wrote
    // them: a save of a new record first checks that the file and the slot
    // it writes still hold these, so that what another running program wrote
    // there since is never overwritten.
    std::vector<std::uint8_t> file_as_read;
    // The record that the current function was loaded from (or last saved
    // as), as its slot then held it: a re-save writes only over that.
    struct loaded_record_t {
        std::string file;
        Integer number = 0;
        std::vector<std::uint8_t> bytes;
    } record_as_loaded;
};

// Page values in twips of the printer page, held wide: paper beyond A3
// measures more than 16 bits hold.
struct page_geometry_t {
    Single x_ratio = 0, y_ratio = 0;
    Long page_width = 0, page_height = 0;
    Long usable_height = 0;
    Long left_margin = 0, top_margin = 0;
    Long header_offset = 0, footer_offset = 0;
    Long right_edge = 0;
    Long tab_1 = 0, tab_2 = 0;
};

struct print_settings_t {
    Integer print_mode = 0;
    Integer print_target = 0;
    // The usable screen size, held wide so that no screen overflows it.
    Long screen_height = 0, screen_width = 0;
    Integer reference_width = 0, reference_height = 0;
    Single usable_fraction = 0;
    page_geometry_t page_geometry;
    Long print_y = 0;
    Integer page_number = 0;
    Single output_scale = 0;
    Long preview_width = 0, preview_height = 0;
    Single preview_scale = 0;
    Integer target_page = 0;
    Flag seeking_page = False;
    Flag preview_closed = False;
    Integer catalogue_choice = 0; // 0 all storage files, else the 1-based index in store_list
};

struct surface_view_t {
    Integer surface_mode = 0;
    Integer surface_kind = 0;
    std::array<Single, 5> view_bounds{}; // step, x min, x max, y min, y max
    std::string surface_function_text;
    std::array<double, 4> surface_colours{}; // text, axes, background, surface
};

struct polar_label {
    const char* text;
    Integer dx;
    Integer dy;
};

struct tables_t {
    std::array<double, 11> colour_table{}; // 1..10
    struct red_blue_entry {
        double colour;
        Integer draw_mode;
    };
    std::array<red_blue_entry, 3> red_blue_table{}; // 1..2
    std::array<std::string, 6> function_prefixes;
    std::array<std::string, 9> graph_type_names;
    std::array<std::string, 3> surface_type_names;
    std::array<std::string, 2> mode_tooltips;
    std::vector<std::string> resolution_texts;
    std::array<polar_label, 11> polar_angle_labels{};
};

struct registries_t {
    std::array<forms::Form*, 13> forms_registry{};
    std::array<forms::Control*, 71> control_registry{};
    std::array<forms::PictureBox*, 2> picture_registry{};
    std::array<forms::ToolbarButton*, 3> button_registry{};
};

} // namespace PX_main

// The fixed slots of the registries, named after what each holds.
namespace form_slot {
constexpr std::size_t PX_mdi = 0;
constexpr std::size_t PX_graph = 1;
constexpr std::size_t PX_cat = 4;
constexpr std::size_t PX_Conf_Del = 5;
constexpr std::size_t PX_Str_Nme = 6;
constexpr std::size_t PX_StrSel = 7;
constexpr std::size_t PX_persp = 8;
constexpr std::size_t PX_surf_plot = 9;
constexpr std::size_t PX_surf_setup = 10;
constexpr std::size_t PX_about = 11;
constexpr std::size_t PX_print_pv = 12;
} // namespace form_slot

namespace picture_slot {
constexpr std::size_t pic1 = 0;             // the drawing picture of PX_graph
constexpr std::size_t surface_snapshot = 1; // Picture1 of PX_surf_plot
} // namespace picture_slot

namespace button_slot {
constexpr std::size_t store = 0; // the toolbar's store button
} // namespace button_slot

namespace control_slot {
constexpr std::size_t resolution_lists = 0;     // List1(k) of PX_graph at 0 + k, k = 0 to 8
constexpr std::size_t surface_box_frame_5 = 9;  // Check1(2) of PX_graph
constexpr std::size_t frame_0_corners = 10;     // Command1(4) to (7) of PX_graph at 10 to 13
constexpr std::size_t frame_0_add_label = 14;   // Label8(1) of PX_graph
constexpr std::size_t cdc1 = 24;                // the main window's common dialog
constexpr std::size_t catalogue_list = 30;      // List1 of PX_cat
constexpr std::size_t catalogue_label = 34;     // Label1 of PX_cat
constexpr std::size_t delete_label = 35;        // Label1 of PX_Conf_Del
constexpr std::size_t TabStrip1 = 37;           // of PX_graph
constexpr std::size_t pb1 = 38;                 // the main window's progress bar
constexpr std::size_t surface_box_frame_0 = 39; // Check1(0) of PX_graph
constexpr std::size_t KVOS1 = 40;               // the surface-plot control on PX_surf_plot
constexpr std::size_t surface_frames = 41;      // Frame2 to Frame5 of PX_surf_plot at 41 to 44
constexpr std::size_t surface_box_frame_6 = 45; // Check1(1) of PX_graph
constexpr std::size_t colour_swatches = 46;     // Picture1(0) to (3) of PX_surf_setup at 46 to 49
constexpr std::size_t font_name_box = 50;       // Text2 of PX_surf_setup
constexpr std::size_t font_size_box = 51;       // Text1 of PX_surf_setup
constexpr std::size_t bold_box = 52;            // Check1(0) of PX_surf_setup
constexpr std::size_t italic_box = 53;          // Check1(1) of PX_surf_setup
constexpr std::size_t add_labels = 54;          // Label8(0) and (1) of PX_graph at 54 and 55
constexpr std::size_t corner_buttons = 56;      // Command1(0) to (7) of PX_graph at 56 to 63
constexpr std::size_t surface_label = 64;       // Label2 of PX_surf_plot
constexpr std::size_t surface_print = 65;       // the PRINT button Command1 of PX_surf_plot
constexpr std::size_t preview_picture = 66;     // Picture1 of PX_print_pv
constexpr std::size_t preview_next = 67;        // Command3 of PX_print_pv
constexpr std::size_t preview_previous = 68;    // Command4 of PX_print_pv
} // namespace control_slot

namespace PX_main {

// The graph kinds' fixed texts, needed before start-up too (tests, printing).
extern const std::array<const char*, 9> graph_type_name_texts;

} // namespace PX_main

// The global sets, one instance each for the whole program.
extern PX_main::function_settings_t function_settings;
extern PX_main::drawing_options_t drawing_options;
extern PX_main::plot_state_t plot_state;
extern PX_main::view_settings_t view_settings;
extern PX_main::status_flags_t status_flags;
extern PX_main::service_objects_t service_objects;
extern PX_main::math_constants_t math_constants;
extern PX_main::about_texts_t about_texts;
extern PX_main::storage_state_t storage_state;
extern PX_main::print_settings_t print_settings;
extern PX_main::surface_view_t surface_view;
extern PX_main::tables_t tables;
extern PX_main::registries_t registries;
