#include "graph/support/person_input.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

bool window_takes_keys(QWidget* w)
{
    QWidget* top = w->window();
    return QTest::qWaitFor([top] {
        QWindow* h = top->windowHandle();
        return h && h->isExposed() && QGuiApplication::focusWindow() == h;
    });
}

QWindow* keyboard_window() { return QGuiApplication::focusWindow(); }

void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWindow* w = QGuiApplication::focusWindow())
        QTest::keyClick(w, key, modifiers);
}

void click_on(QWidget* w, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    // The window on the screen that holds the widget: its top-level window,
    // or the nearer window of its own that a widget gets once something asked
    // for its handle (the window system sends the pointer's events there).
    QWidget* host = w;
    while (host && !host->windowHandle())
        host = host->parentWidget();
    if (!host)
        return;
    QWindow* h = host->windowHandle();
    // The pointer goes there first, as a person's does, so that what shows
    // where it points (a title bar's buttons) knows it is pointed at.
    const QPoint point = w->mapTo(host, at);
    QTest::mouseMove(h, point);
    QTest::mouseClick(h, Qt::LeftButton, Qt::NoModifier, point);
}
