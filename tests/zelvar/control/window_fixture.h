// A control active in place on a host widget under the test display, and
// readers of what its GL frame and the screen show.
#pragma once

#include "control_fixture.h"
#include "support/window_system_mouse.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/gl_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <GL/gl.h>

// Reads one pixel of the control's square from its GL frame, as red, green, blue.
inline QColor FramePixel(CKVO_SurfCtlV1* ctl, int x, int y)
{
    gl::GLContext* context = ctl->gl_context();
    if (!context)
        return {};
    gl::CurrentContext current(*context);
    if (!current)
        return {};
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return QColor(rgba[0], rgba[1], rgba[2]);
}

// The GL square's whole frame, rows from the bottom as GL keeps them; empty
// when the control has no GL context.
inline QImage SquareFrame(CKVO_SurfCtlV1* ctl)
{
    gl::GLContext* context = ctl->gl_context();
    if (!context)
        return {};
    gl::CurrentContext current(*context);
    if (!current)
        return {};
    const int w = ctl->gl_rect().right - ctl->gl_rect().left, h = ctl->gl_rect().bottom - ctl->gl_rect().top;
    QImage image(w, h, QImage::Format_RGBA8888);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image;
}

// A lit colour led by one channel (0 red, 1 green, 2 blue): light and
// highlights add to every channel, so the others stay well below it.
inline bool Leads(const QColor& c, int channel)
{
    const int v[3] = {c.red(), c.green(), c.blue()};
    for (int i = 0; i < 3; ++i)
        if (i != channel && v[i] * 2 > v[channel])
            return false;
    return true;
}

// Red above green above blue, as a lit 0x204080 (blue 0x20, green 0x40, red 0x80) shows.
inline bool ChannelsRunDown(const QColor& c) { return c.red() > c.green() && c.green() > c.blue(); }

// What the screen shows at a point of a widget.
inline QColor ScreenPixel(QWidget& widget, QPoint at)
{
    const QPoint global = widget.mapToGlobal(at);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return shot.pixelColor(0, 0);
}

// What the screen shows of the control's GL square, rows from the top.
inline QImage ScreenSquare(CKVO_SurfCtlV1* ctl)
{
    const QPoint at = ctl->gl_window()->mapToGlobal(QPoint(0, 0));
    const QSize size = ctl->gl_window()->size();
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), size.width(), size.height()).toImage();
}

inline void WaitForSquare(CKVO_SurfCtlV1* ctl)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl->gl_window() && ctl->gl_window()->isExposed(); }));
    ctl->control_window()->repaint();
}

// A host form with one control active in place at (0, 0) of the given size.
class WindowTest : public ControlTest {
protected:
    void Activate(int width, int height, bool show = false)
    {
        host.resize(std::max(width, 10) + 20, std::max(height, 10) + 20);
        const com::Rect where{0, 0, width, height};
        ASSERT_EQ(control.as<com::IOleObject>()->DoVerb(com::OLEIVERB_INPLACEACTIVATE, nullptr, &host, &where),
                  com::S_OK);
        if (show) {
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        }
    }
    com::Rect Layout()
    {
        com::Rect square{-1, -1, -1, -1};
        last_layout = ctl->LayoutGLWindow(square);
        return square;
    }
    // The left button on the GL square, at the square's own pixels, as the
    // window system delivers a person's: the host must be on screen.
    QWindow* Press(int x, int y) { return mouse.press(Global(x, y)); }
    void Move(int x, int y) { mouse.move(Global(x, y)); }
    void Release(int x, int y) { mouse.release(Global(x, y)); }
    QPoint Global(int x, int y) { return ctl->gl_window()->mapToGlobal(QPoint(x, y)); }

    QWidget host;
    bool last_layout = false;
    WindowSystemMouse mouse;
};

inline bool operator==(const com::Rect& a, const com::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
