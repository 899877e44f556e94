/*
 * Builds the main window and turns toolbar and combo actions into changes of shared state or calls
 * to the commands that do the work. The constructor creates the controls and wires their handlers;
 * MDIForm_Load then fills the combos and runs init_program. After that the handlers record choices
 * in drawing_options and print_settings. Toolbar entries are known by position, counted from 1
 * with the places included, so the order of the add calls and the numbers in the two switch
 * statements must change together.
 */
#include "graph/shell/PX_mdi.h"

#include "graph/help/help_commands.h"
#include "graph/shell/PX_main.h"
#include "graph/shell/plot_command.h"
#include "graph/state/program_state.h"
#include "graph/shell/storage_file_commands.h"
#include "graph/shell/toolbar_pictures.h"
#include "graph/store/PX_print.h"
#include "graph/store/PX_store.h"
#include "graph/surface_host/surface_setup.h"
#include "platform/forms/application.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"

#include <QMdiArea>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Position of "mono": eight places and three buttons are added before it. An entry inserted ahead
// of it shifts this number too.
constexpr int mode_button = 12;

void set_picture_draw_width(int width)
{
    if (forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1])
        pic->set_draw_width(width);
}

void set_picture_draw_style(int style)
{
    if (forms::PictureBox* pic = registries.picture_registry[picture_slot::pic1])
        pic->set_draw_style(style);
}

} // namespace

// The public control members are references and so must be bound here, before the body uses them.
// toolbar_ stays null until the body creates it, so Toolbar1() may be called only after that.
PX_mdi::PX_mdi()
    : forms::Form("PX_mdi"),
      ImageCombo1(add<forms::ComboBox>(this, "ImageCombo1")),
      ImageCombo2(add<forms::ComboBox>(this, "ImageCombo2")),
      ImageCombo3(add<forms::ComboBox>(this, "ImageCombo3")),
      Combo1(add<forms::ComboBox>(this, "Combo1")),
      pb1(add<forms::ProgressBar>(this, "pb1")),
      cdc1(add<forms::CommonDialog>(this, "cdc1")),
      mdi_area_(new QMdiArea(this))
{
    set_caption("PLOTWISE");
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setIconSize(QSize(24, 24));
    toolbar_ = std::make_unique<forms::Toolbar>(bar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(mdi_area_, 1);
    mdi_area_->setObjectName(QStringLiteral("mdi_area"));

    ImageCombo1.set_tooltip("Line Thickness");
    ImageCombo2.set_tooltip("Line Styles");
    ImageCombo3.set_tooltip("Type of Stereo");
    Combo1.set_tooltip("Select axes");
    pb1.set_tooltip("Processing progress bar");
    for (forms::ComboBox* c : {&ImageCombo1, &ImageCombo2, &ImageCombo3})
        c->combo()->setIconSize(QSize(40, 16));
    ImageCombo1.widget()->setMinimumWidth(110);
    ImageCombo2.widget()->setMinimumWidth(130);
    ImageCombo3.widget()->setMinimumWidth(70);
    Combo1.widget()->setMinimumWidth(120);
    pb1.widget()->setFixedWidth(160);

    forms::Toolbar& tb = *toolbar_;
    // The order of these calls fixes the indexes the handlers receive: persp is 6, store 10, plot
    // 11, mono 12, Print 14, Save 15, surf 16 and help 18. The places take up the numbers between.
    tb.add_place("ph1");
    tb.add_place("lt", ImageCombo1.widget());
    tb.add_place("ls", ImageCombo2.widget());
    tb.add_place("s1");
    tb.add_place("stereo", ImageCombo3.widget());
    tb.add_button("persp", "Set 3D viewpoint values", toolbar_pictures::toolbar(1));
    tb.add_place("s2");
    tb.add_place("axs", Combo1.widget());
    tb.add_place("s3");
    forms::ToolbarButton& store = tb.add_button("store", "Stored functions", toolbar_pictures::toolbar(2));
    tb.add_button("plot", "Draw the graph", toolbar_pictures::toolbar(3));
    tb.add_button("mono", "Plot a SINGLE graph", toolbar_pictures::toolbar(5));
    tb.add_place("s4");
    tb.add_button("Print", "Print the display", toolbar_pictures::toolbar(6));
    tb.add_button("Save", "Save the function", toolbar_pictures::toolbar(7));
    tb.add_button("surf", "Set up the surface view", toolbar_pictures::toolbar(8));
    tb.add_place("s5", pb1.widget());
    forms::ToolbarButton& help = tb.add_button("help", "Help", toolbar_pictures::toolbar(9));

    const char* store_items[] = {"Load a stored function",       "Delete a stored function", "Show the catalogue",
                                 "Create/Select a storage file", "Print catalogues",         "Delete a storage file"};
    // The keys are "1" to "6" so that the menu handler can turn them back into item numbers with
    // stoi: "Print catalogues" has key "5" and reaches case 5.
    for (int i = 0; i < 6; ++i)
        store.add_menu_item(std::to_string(i + 1), store_items[i]);
    help.add_menu_item("cont", "Contents");
    help.add_menu_item("index", "Index");
    help.add_menu_item("find", "Find");
    help.add_menu_item("about", "About");

    for (int i = 1; i <= tb.button_count(); ++i)
        tb.button(i)->on_click = [this, i] { Toolbar1_ButtonClick(i); };
    store.on_menu_click = [this](const std::string& key) { Toolbar1_ButtonMenuClick(10, std::stoi(key)); };
    help.on_menu_click = [this](const std::string& key) {
        const int item = key == "cont" ? 1 : key == "index" ? 2 : key == "find" ? 3 : 4;
        Toolbar1_ButtonMenuClick(18, item);
    };

    ImageCombo1.on_click = [this] { ImageCombo1_Click(); };
    ImageCombo2.on_click = [this] { ImageCombo2_Click(); };
    ImageCombo3.on_click = [this] { ImageCombo3_Click(); };
    Combo1.on_click = [this] { Combo1_Click(); };
}

PX_mdi::~PX_mdi()
{
    // The child forms go first, while the registries and this window's own controls still exist.
    // The registries are emptied next, so that no pointer to a destroyed form or control can be
    // looked up afterwards.
    program_forms = {};
    registries = {};
}

void PX_mdi::MDIForm_Load()
{
    // While this flag is clear, the width and style handlers record the choice but leave the
    // picture alone. A handler that runs while the combos are being filled therefore does not
    // depend on forms that init_program has yet to make.
    status_flags.startup_done = PX_main::False;
    // Without a window manager a maximise request does nothing: take the
    // screen's working area first.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
    // Where no window manager hands the keyboard to a new window, the
    // program takes it, so that what is typed at once reaches it.
    activateWindow();
    forms::App::help_file = forms::App::path() + "/vekta_Help.chm";

    const char* widths[] = {"1pt", "2pt", "3pt", "4pt"};
    const char* styles[] = {"Solid", "Dash", "Dot", "Dash Dot"};
    for (int i = 0; i < 4; ++i) {
        const std::string key = "op" + std::to_string(i + 1);
        ImageCombo1.add_item(widths[i], toolbar_pictures::thickness(i + 1), key);
        ImageCombo2.add_item(styles[i], toolbar_pictures::style(i + 1), key);
    }
    ImageCombo1.set_value(0);
    ImageCombo2.set_value(0);
    // ImageCombo3_Click stores the list position plus 1, so this order decides the stereo types:
    // "non" is 1, "stpr" 2 and "rb" 3.
    const char* stereo_keys[] = {"non", "stpr", "rb"};
    for (int i = 0; i < 3; ++i)
        ImageCombo3.add_item("", toolbar_pictures::stereo(i + 1), stereo_keys[i]);
    ImageCombo3.set_value(0);
    for (const char* a : {"Simple axes", "Scaled axes", "No axes"})
        Combo1.add_item(a);
    Combo1.set_value(0);

    PX_main::init_program(*this);

    // Set after init_program, whose program-wide defaults could otherwise replace this starting
    // mode.
    drawing_options.single_mode = 1;
    drawing_options.superimpose_on = PX_main::False;
    show_mode_button();
}

// Uses single_mode as an index, so it must be 0 or 1: mode 1 shows toolbar picture 5 and
// mode_tooltips[1], mode 0 shows picture 4 and mode_tooltips[0]. Call it after each change of
// single_mode, or the button keeps showing the old mode.
void PX_mdi::show_mode_button()
{
    forms::ToolbarButton* b = toolbar_->button(mode_button);
    const int mode = drawing_options.single_mode;
    b->set_picture(toolbar_pictures::toolbar(mode + 4));
    b->set_tooltip(tables.mode_tooltips[static_cast<std::size_t>(mode)]);
}

void PX_mdi::ImageCombo1_Click()
{
    // List positions start at 0 and widths at 1: "3pt" is position 2 and gives line_width 3.
    drawing_options.line_width = static_cast<PX_main::Integer>(ImageCombo1.value() + 1);
    if (drawing_options.line_width == 1) {
        ImageCombo2.set_enabled(true);
    } else {
        // Wider lines are always solid.
        ImageCombo2.set_value(0);
        ImageCombo2.set_enabled(false);
        // Written directly, so the stored style is solid whether or not set_value runs
        // ImageCombo2_Click.
        drawing_options.line_style = 0;
    }
    if (status_flags.startup_done)
        set_picture_draw_width(drawing_options.line_width);
}

void PX_mdi::ImageCombo2_Click()
{
    drawing_options.line_style = static_cast<PX_main::Integer>(ImageCombo2.value());
    if (status_flags.startup_done)
        set_picture_draw_style(drawing_options.line_style);
}

void PX_mdi::ImageCombo3_Click()
{
    drawing_options.stereo_type = static_cast<PX_main::Integer>(ImageCombo3.value() + 1);
    // Types 2 and 3 force a single graph, and the mode button refuses to change that while either
    // is chosen. Going back to "non" gives type 1, which frees the button but does not bring back
    // the earlier mode.
    if (drawing_options.stereo_type == 2 || drawing_options.stereo_type == 3) {
        drawing_options.single_mode = 1;
        drawing_options.superimpose_on = PX_main::False;
        show_mode_button();
    }
}

void PX_mdi::Combo1_Click() { drawing_options.axes_option = static_cast<PX_main::Integer>(Combo1.value()); }

void PX_mdi::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 6:
        if (forms::Form* persp = registries.forms_registry[form_slot::PX_persp])
            persp->bring_to_front();
        break;
    case 11: plot_graph(); break;
    case 12:
        if (drawing_options.stereo_type > 1)
            break;
        // Subtracting from 1 swaps 0 and 1, and superimpose_on is flipped along with it. The two
        // must stay opposite: single_mode 1 goes with superimpose_on False, the pair MDIForm_Load
        // starts with.
        drawing_options.single_mode = static_cast<PX_main::Integer>(1 - drawing_options.single_mode);
        drawing_options.superimpose_on = drawing_options.superimpose_on ? PX_main::False : PX_main::True;
        show_mode_button();
        break;
    case 14:
        // print_request takes no argument, so print_mode has to be set first: 0 here for the
        // display, 1 in the store menu for the catalogues.
        print_settings.print_mode = 0;
        print_request();
        break;
    case 15: save_function(); break;
    case 16: open_surface_setup(); break;
    default: break;
    }
}

void PX_mdi::Toolbar1_ButtonMenuClick(int button, int item)
{
    if (button == 10) {
        switch (item) {
        case 1: open_catalogue(0); break;
        case 2: open_catalogue(1); break;
        case 3: open_catalogue(0); break;
        case 4: select_storage_file(); break;
        case 5:
            print_settings.print_mode = 1;
            print_request();
            break;
        case 6: delete_storage_file(); break;
        default: break;
        }
    } else if (button == 18) {
        switch (item) {
        case 1: show_help_contents(); break;
        case 2: show_help_index(); break;
        case 3: show_help_search(); break;
        case 4: show_about(); break;
        default: break;
        }
    }
}

// Closing the window ends the whole program through exit_program, not just this form.
void PX_mdi::on_close_button() { PX_main::exit_program(); }
