/*
 * Passes a native window's expose, move and left-button events to a handler, with positions
 * reduced to signed 16-bit pixels. The handler is held by reference and must outlive the window's
 * events. Capture lasts until the owner releases it, as the button events leave it alone.
 */
#include "platform/gl/gl_window.h"

#include <QMouseEvent>

#include <cstdint>

namespace gl {

namespace {

// Client coordinates as the window system packs them: signed 16 bits.
int Client(qreal v) { return static_cast<std::int16_t>(static_cast<int>(v)); }

} // namespace

GLWindow::GLWindow(GLWindowHandler& handler, const QSurfaceFormat& format) : m_handler(handler)
{
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(format);
}

void GLWindow::SetPixelFormat(const QSurfaceFormat& format)
{
    if (format == QWindow::format())
        return;
    setFormat(format);
    if (handle()) {
        // Read before destroy(), which hides the window. The format takes effect only when the
        // native window is created, hence the remaking.
        const bool shown = isVisible();
        destroy();
        create();
        setVisible(shown);
    }
}

void GLWindow::SetCapture()
{
    m_captured = true;
    setMouseGrabEnabled(true);
}

void GLWindow::ReleaseCapture()
{
    m_captured = false;
    setMouseGrabEnabled(false);
}

void GLWindow::exposeEvent(QExposeEvent*)
{
    // Qt also sends this event when the window stops being exposed.
    if (isExposed())
        m_handler.GLExposed();
}

void GLWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_handler.GLButtonDown(Client(event->position().x()), Client(event->position().y()));
}

void GLWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_handler.GLMouseMove(Client(event->position().x()), Client(event->position().y()));
}

void GLWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_handler.GLButtonUp();
}

} // namespace gl
