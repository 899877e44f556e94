/*
 * Builds the main window on the first call to a public function here, in temporary data and
 * registry folders, and records what start-up left before a test can touch it. Later calls hand
 * out the same window and the same record, so the record stays fixed while the live global sets
 * change. A GoogleTest environment destroys the program once the tests are over.
 */
#include "graph/support/started_program.h"

#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/support/person_input.h"
#include "graph/state/MsgBx.h"
#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "platform/com/library_loader.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/tab_strip.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A fresh registry in which the freshly built surface-plot library is
// registered, as installing the program does.
void register_surface_library(const QTemporaryDir& registry)
{
    ::setenv("PLOTWISE_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
    std::unique_ptr<com::ComponentLibrary> library;
    std::string why;
    // A failed ASSERT returns from this helper alone: the failure is recorded, and started_program
    // still goes on to build the window.
    ASSERT_EQ(com::ComponentLibrary::open(std::string(PLOTWISE_BIN_DIR) + "/libzelvar.so", library, &why), com::S_OK)
        << why;
    ASSERT_EQ(library->register_server(), com::S_OK);
}

struct Program {
    QTemporaryDir data;
    QTemporaryDir registry;
    // Members are destroyed in reverse order, so the window goes while both folders still exist.
    std::unique_ptr<PX_mdi> main_window;
    startup_state after_startup;
};

std::unique_ptr<Program> program;

startup_state::entry_form_t entry_form_look()
{
    startup_state::entry_form_t look;
    auto* g = dynamic_cast<PX_graph*>(registries.forms_registry[form_slot::PX_graph]);
    // Without an entry form in the slot the defaults are returned, so tests comparing the look
    // fail rather than crash here.
    if (!g)
        return look;
    look.selected_tab = g->TabStrip1->selected_index();
    look.tab_strip_visible = g->TabStrip1->visible();
    look.tooltip_0 = g->Label7[0]->text();
    for (std::size_t k = 0; k < 9; ++k) {
        look.frame_visible[k] = g->Frame1[k]->visible();
        look.list_count[k] = g->List1[k]->list_count();
    }
    look.list_5_first = g->List1[5]->list_item(0);
    look.list_7_first = g->List1[7]->list_item(0);
    for (std::size_t i = 0; i < 3; ++i) {
        look.surface_boxes[i] = g->Check1[i]->value();
        look.surface_labels_visible[i] = g->Label8[i]->visible();
    }
    for (std::size_t i = 0; i < 12; ++i)
        look.corner_buttons_visible[i] = g->Command1[i]->visible();
    return look;
}

startup_state::keyboard_t keyboard_look(QWidget& main_window)
{
    startup_state::keyboard_t look;
    look.window_took = window_takes_keys(&main_window);
    // focusWidget() names the child that has the focus or would get it with the window, so a
    // control can be reported even when window_took is false.
    if (QWidget* w = main_window.focusWidget()) {
        look.control = w->objectName().toStdString();
        // For a control other than a line edit, caret stays -1 and selected false.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            look.caret = edit->cursorPosition();
            look.selected = edit->hasSelectedText();
        }
    }
    return look;
}

class TakeDown : public ::testing::Environment {
public:
    // GoogleTest calls this after the last test, still inside RUN_ALL_TESTS, so the widgets do not
    // wait for static destruction.
    void TearDown() override
    {
        program.reset();
        service_objects.message_box_style.reset();
        service_objects.message_box_service.reset();
        service_objects.message_box_form.reset();
    }
};

// Runs during static initialisation, since environments must be added before RUN_ALL_TESTS;
// GoogleTest owns the object and deletes it.
const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new TakeDown);
    return true;
}();

} // namespace

PX_mdi& started_program()
{
    (void)registered;
    if (!program) {
        program = std::make_unique<Program>();
        ::setenv("PLOTWISE_DATA_DIR", program->data.path().toLocal8Bit().constData(), 1);
        // The data folder and the registered library are in place before the window is made and
        // loaded, so start-up works with them.
        register_surface_library(program->registry);
        program->main_window = std::make_unique<PX_mdi>();
        program->main_window->MDIForm_Load();
        // The values go by position: a field added to startup_state needs its value at the same
        // place here. The three empty braces are filled in below.
        program->after_startup = {function_settings,
                                  drawing_options,
                                  plot_state,
                                  view_settings,
                                  status_flags,
                                  math_constants,
                                  tables,
                                  surface_view,
                                  {},
                                  {},
                                  {}};
        program->after_startup.entry_form = entry_form_look();
        program->after_startup.keyboard = keyboard_look(*program->main_window);
        // The menu is asked by the strings "1" to "6", the array counts from 0: the answer for "1"
        // lands at index 0.
        for (int i = 0; i < 6; ++i)
            program->after_startup.store_menu_enabled[static_cast<std::size_t>(i)] =
                program->main_window->Toolbar1().button(10)->menu_item_enabled(std::to_string(i + 1));
    }
    return *program->main_window;
}

std::string started_program_registry()
{
    // Called for its effect: program is null until the first start.
    started_program();
    return program->registry.path().toStdString();
}

const startup_state& state_after_startup()
{
    started_program();
    return program->after_startup;
}
