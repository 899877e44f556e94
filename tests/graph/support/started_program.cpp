#include "graph/support/started_program.h"

#include "graph/shell/PX_mdi.h"
#include "graph/state/mesage_box.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

struct Program {
    QTemporaryDir data;
    std::unique_ptr<PX_mdi> main_window;
    startup_state after_startup;
};

std::unique_ptr<Program> program;

class TakeDown : public ::testing::Environment {
public:
    void TearDown() override
    {
        program.reset();
        mesage_box::release_shared();
    }
};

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
        program->main_window = std::make_unique<PX_mdi>();
        program->main_window->MDIForm_Load();
        program->after_startup = {function_settings, drawing_options, plot_state,
                                  view_settings,     status_flags,    math_constants};
        for (int i = 0; i < 6; ++i)
            program->after_startup.store_menu_enabled[static_cast<std::size_t>(i)] =
                program->main_window->Toolbar1().button(10)->menu_item_enabled(std::to_string(i + 1));
    }
    return *program->main_window;
}

const startup_state& state_after_startup()
{
    started_program();
    return program->after_startup;
}
