// Mouse input that arrives the way a person's does: the window system names
// the window under the pointer, and that window of the program gets the event
// through the window-system interface. A window that lies under another, or
// shows what it never drew, gets no click.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <QtTest/qtestmouse.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

// The innermost window of the display at a global point, as the X server
// stacks and maps them, or null when it is none of this program's windows.
inline QWindow* WindowAt(QPoint global)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return nullptr;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_window_t at = root;
    for (;;) {
        const auto cookie = xcb_translate_coordinates(c, root, at, static_cast<std::int16_t>(global.x()),
                                                      static_cast<std::int16_t>(global.y()));
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
        if (!reply)
            break;
        const xcb_window_t child = reply->child;
        std::free(reply);
        if (child == XCB_NONE)
            break;
        at = child;
    }
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == at)
            return w;
    return nullptr;
}

// The left button of a person's mouse. A press goes to the window under the
// pointer; while the button is down every move and the release go to that
// window, wherever the pointer is, as the server's grab of a pressed button does.
class WindowSystemMouse {
public:
    WindowSystemMouse() = default;
    WindowSystemMouse(const WindowSystemMouse&) = delete;
    WindowSystemMouse& operator=(const WindowSystemMouse&) = delete;
    ~WindowSystemMouse()
    {
        if (down_)
            release(last_);
    }

    // The window that took the press; null when the press reached none of ours.
    QWindow* press(QPoint global)
    {
        // Far apart in time, so no two presses make a double click.
        time_ += 1000;
        pressed_ = WindowAt(global);
        down_ = true;
        send(pressed_, global, Qt::LeftButton, QEvent::MouseButtonPress);
        return pressed_;
    }
    void move(QPoint global)
    {
        time_ += 20;
        send(down_ ? pressed_.data() : WindowAt(global), global, Qt::NoButton, QEvent::MouseMove);
    }
    void release(QPoint global)
    {
        time_ += 20;
        QWindow* target = down_ ? pressed_.data() : WindowAt(global);
        down_ = false;
        send(target, global, Qt::LeftButton, QEvent::MouseButtonRelease);
        pressed_ = nullptr;
    }
    QWindow* pressed() const { return pressed_; }

private:
    void send(QWindow* window, QPoint global, Qt::MouseButton button, QEvent::Type type)
    {
        last_ = global;
        if (!window)
            return;
        const Qt::MouseButtons state = down_ ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(global)), QPointF(global), state, button, type,
                            Qt::NoModifier, time_);
        QCoreApplication::processEvents();
    }

    QPointer<QWindow> pressed_;
    bool down_ = false;
    QPoint last_;
    static inline int time_ = 0;
};
