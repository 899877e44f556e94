/*
 * Ties one OpenGL context to one window and makes it current there only on request. Create() gives
 * the window a native handle if it has none, then creates the context in the window's requested
 * format. The window is not owned: the QPointer turns null when it is destroyed, which MakeCurrent
 * and SwapBuffers check before using it.
 */
#include "platform/gl/gl_context.h"

#include "platform/gl/gl_window.h"

namespace gl {

GLContext::GLContext(Key, GLWindow& window) : m_window(&window) { m_context.setFormat(window.requestedFormat()); }

std::unique_ptr<GLContext> GLContext::Create(GLWindow& window)
{
    auto context = std::make_unique<GLContext>(Key{}, window);
    if (!window.handle())
        window.create();
    if (!context->m_context.create())
        return nullptr;
    return context;
}

GLContext::~GLContext()
{
    // Display lists and textures die with the context; none of its names
    // may be used after this.
    DoneCurrent();
}

bool GLContext::MakeCurrent()
{
    if (!m_window || !m_window->handle())
        return false;
    return m_context.makeCurrent(m_window.data());
}

void GLContext::DoneCurrent()
{
    // Another window's context may be the current one, and it must stay so.
    if (IsCurrent())
        m_context.doneCurrent();
}

bool GLContext::IsCurrent() const { return QOpenGLContext::currentContext() == &m_context; }

void GLContext::SwapBuffers()
{
    if (m_window && m_window->isExposed() && IsCurrent())
        m_context.swapBuffers(m_window.data());
}

PixelFormatDescriptor GLContext::Descriptor() const { return DescribePixelFormat(m_context.format()); }

bool IsContextCurrent(const QOpenGLContext* context) { return QOpenGLContext::currentContext() == context; }

} // namespace gl
