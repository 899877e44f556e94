// A native child window that carries an OpenGL surface, with the mouse
// capture and the events its owner handles.
#pragma once

#include "platform/gl/pixel_format.h"

#include <QWindow>

namespace gl {

// What a GL window tells its owner; positions are client pixels of the window.
class GLWindowHandler {
public:
    virtual void GLButtonDown(int x, int y) = 0;
    virtual void GLMouseMove(int x, int y) = 0;
    virtual void GLButtonUp() = 0;
    // The window became visible on screen, or its contents were lost.
    virtual void GLExposed() = 0;

protected:
    ~GLWindowHandler() = default;
};

class GLWindow : public QWindow {
public:
    GLWindow(GLWindowHandler& handler, const QSurfaceFormat& format);

    // Chooses and sets the format; a window that already exists on screen is
    // made again with it, since a window's visual cannot change.
    void SetPixelFormat(const QSurfaceFormat& format);

    // The mouse goes to this window until released, also outside it.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const noexcept { return m_captured; }

protected:
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GLWindowHandler& m_handler;
    bool m_captured = false;
};

} // namespace gl
