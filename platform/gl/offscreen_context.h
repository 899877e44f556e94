// An OpenGL context that draws into a framebuffer of its own, off screen,
// for images of a scene at any size; its pixels are read back as bottom-up
// rows of blue, green, red bytes.
#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <memory>

class QOpenGLFramebufferObject;

namespace gl {

class OffscreenContext {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null when the size is not positive or no context or framebuffer of
    // that size can be made.
    static std::unique_ptr<OffscreenContext> Create(int width, int height);
    explicit OffscreenContext(Key);
    // The framebuffer is deleted with the context current.
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Current with its framebuffer bound as the target of drawing.
    bool MakeCurrent();
    void DoneCurrent();
    bool IsCurrent() const;

    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }

    // With the context current: the frame into rows of ((24 w + 31) / 32) * 4
    // bytes, the bottom row first.
    bool ReadPixels(unsigned char* rows);

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    int m_width = 0;
    int m_height = 0;
};

} // namespace gl
