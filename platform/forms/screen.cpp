/*
 * Converts the primary screen's pixel size to twips and maps the pointer setting to Qt's
 * application-wide override cursor. current_pointer records the setting, which tells
 * set_mouse_pointer() whether an override is there to remove. HourglassPointer saves and restores
 * through the same calls, so nested scopes unwind to the outer pointer.
 */
#include "platform/forms/screen.h"

#include "platform/forms/twips.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace forms {

namespace {
MousePointer current_pointer = MousePointer::Default;
}

std::int32_t Screen::width()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen the size is 0.
    return s ? to_twips(s->geometry().width()) : 0;
}

std::int32_t Screen::height()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? to_twips(s->geometry().height()) : 0;
}

void Screen::set_mouse_pointer(MousePointer p)
{
    // One override level at most, so pointer changes never pile up.
    if (current_pointer != MousePointer::Default)
        QApplication::restoreOverrideCursor();
    current_pointer = p;
    // Default matches neither case and leaves no override.
    if (p == MousePointer::Hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (p == MousePointer::ArrowHourglass)
        QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

MousePointer Screen::mouse_pointer() { return current_pointer; }

HourglassPointer::HourglassPointer() : previous_(Screen::mouse_pointer())
{
    Screen::set_mouse_pointer(MousePointer::Hourglass);
}

HourglassPointer::~HourglassPointer() { Screen::set_mouse_pointer(previous_); }

} // namespace forms
