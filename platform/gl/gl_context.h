// An OpenGL rendering context bound to one GL window, made current only
// for one set-up step or one frame at a time, since several windows share
// the thread.
#pragma once

#include "platform/gl/pixel_format.h"

#include <QOpenGLContext>
#include <QPointer>

#include <memory>

namespace gl {

class GLWindow;

class GLContext {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null when the window system gives no context for the window's format.
    static std::unique_ptr<GLContext> Create(GLWindow& window);
    GLContext(Key, GLWindow& window);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool MakeCurrent();
    // Leaves no context current on the thread, when this one was.
    void DoneCurrent();
    bool IsCurrent() const;
    void SwapBuffers();

    // The format the window system actually chose.
    PixelFormatDescriptor Descriptor() const;
    QOpenGLContext* native() noexcept { return &m_context; }

private:
    QOpenGLContext m_context;
    QPointer<GLWindow> m_window;
};

// Makes a context current for one scope and leaves none current after it.
class CurrentContext {
public:
    explicit CurrentContext(GLContext& context) : m_context(context), m_ok(context.MakeCurrent()) {}
    ~CurrentContext() { m_context.DoneCurrent(); }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;
    explicit operator bool() const noexcept { return m_ok; }

private:
    GLContext& m_context;
    bool m_ok;
};

// True when the thread's current context is `context` (null: none current).
bool IsContextCurrent(const QOpenGLContext* context);

} // namespace gl
