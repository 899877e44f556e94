// graph: the function plotter. Needs a display; says so plainly without one.
#include "graph/shell/PX_mdi.h"
#include "graph/shell/PX_main.h"
#include "graph/state/mesage_box.h"
#include "graph/state/program_state.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool display_available()
{
    // An empty variable counts as unset. Only presence is tested, not whether a display answers.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor aborts the process when it finds no usable
    // display.
    if (!display_available()) {
        std::fprintf(stderr, "graph: a graphical display is needed (DISPLAY is not set).\n");
        return 2;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    int result = 0;
    {
        PX_mdi main_window;
        main_window.MDIForm_Load();
        if (!PX_main::exit_requested())
            result = app.exec();
    }
    // Widgets must be gone before app is destroyed, hence this reset and the inner scope around
    // main_window.
    service_objects.message_box_form.reset();
    return result;
}
