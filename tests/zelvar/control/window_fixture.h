// A control active in place on a host widget under the test display, and
// readers of what its GL frame and the screen show.
#pragma once

#include "control_fixture.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/gl_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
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

// The GL square's whole frame, rows from the bottom as GL keeps them.
inline QImage SquareFrame(CKVO_SurfCtlV1* ctl)
{
    gl::CurrentContext current(*ctl->gl_context());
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
        ASSERT_EQ(control.as<com::IOleObject>()->DoVerb(com::OLEIVERB_INPLACEACTIVATE, nullptr, &host, &where), com::S_OK);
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
    void Press(int x, int y, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QPointF at(x, y);
        QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->gl_window(), &event);
    }
    void Move(int x, int y)
    {
        QPointF at(x, y);
        QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->gl_window(), &event);
    }

    QWidget host;
    bool last_layout = false;
};

inline bool operator==(const com::Rect& a, const com::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
