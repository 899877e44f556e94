// graph: the function plotter. Needs a display; says so plainly without one.
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!display || !*display) && (!wayland || !*wayland) && (!platform || !*platform)) {
        std::fprintf(stderr, "graph: a graphical display is needed (DISPLAY is not set).\n");
        return 2;
    }
    QApplication app(argc, argv);
    return 0;
}
