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
    QWidget* top = w->window();
    QWindow* h = top->windowHandle();
    if (!h)
        return;
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    QTest::mouseClick(h, Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
}
