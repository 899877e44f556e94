#include "platform/forms/child_modality.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace forms {

namespace {

bool is_mouse(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
           t == QEvent::MouseMove || t == QEvent::Wheel;
}

bool is_key(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }

// The outermost window a window is part of (a native child window, such as
// a GL view's, is part of the top-level window that holds it).
QWindow* top_window(QWindow* w)
{
    for (int steps = 0; w->parent() && steps < 64; ++steps)
        w = w->parent();
    return w;
}

} // namespace

ChildModality::ChildModality(QWidget& frame) : frame_(&frame) { qApp->installEventFilter(this); }

ChildModality::~ChildModality() { qApp->removeEventFilter(this); }

bool ChildModality::inside_frame(const QWidget* w) const
{
    return w && frame_ && (w == frame_ || frame_->isAncestorOf(w));
}

// The window system hands its input to windows; whether the window takes it
// is judged there, before any widget sees it.
bool ChildModality::eventFilter(QObject* watched, QEvent* e)
{
    if (!frame_ || !watched->isWindowType() || !(is_mouse(e->type()) || is_key(e->type())))
        return false;
    return !takes_input(static_cast<QWindow*>(watched), e);
}

bool ChildModality::takes_input(QWindow* window, QEvent* e)
{
    QWidget* top = frame_->window();
    QWindow* outer = top_window(window);
    if (outer != top->windowHandle()) {
        // Another window of the program: a modal or pop-up one shown since
        // (a message box from the form, a list's drop-down) takes its input.
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == outer)
                return w->isModal() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip;
        return false;
    }
    if (is_key(e->type()))
        return inside_frame(QApplication::focusWidget());
    // A press inside keeps the mouse until its button is let go, wherever the
    // pointer goes meanwhile, as the window system's own grab does.
    if (pressed_inside_ && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)) {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
            pressed_inside_ = false;
        return true;
    }
    const auto* m = static_cast<QSinglePointEvent*>(e);
    const QPoint global = window->mapToGlobal(m->position().toPoint());
    const bool inside = inside_frame(top->childAt(top->mapFromGlobal(global)));
    if (inside && e->type() == QEvent::MouseButtonPress)
        pressed_inside_ = true;
    return inside;
}

} // namespace forms
