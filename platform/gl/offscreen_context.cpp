/*
 * Draws into a framebuffer object of a chosen size and copies the picture back to memory. Create()
 * builds surface, context and framebuffer in that order, returns null if a step fails, and leaves
 * the new context not current. A caller therefore calls MakeCurrent, draws, and calls ReadPixels
 * before DoneCurrent.
 */
#include "platform/gl/offscreen_context.h"

#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>

namespace gl {

namespace {

// Single-buffered RGB with depth, fixed-function pipeline.
QSurfaceFormat OffscreenFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::SingleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(32);
    return format;
}

} // namespace

OffscreenContext::OffscreenContext(Key) {}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto c = std::make_unique<OffscreenContext>(Key{});
    const QSurfaceFormat format = OffscreenFormat();
    c->m_surface.setFormat(format);
    c->m_surface.create();
    c->m_context.setFormat(format);
    if (!c->m_surface.isValid() || !c->m_context.create() || !c->m_context.makeCurrent(&c->m_surface))
        return nullptr;
    // The limit can be asked for only with a context current. It applies because the framebuffer's
    // colour buffer is a texture.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > largest || height > largest) {
        c->m_context.doneCurrent();
        return nullptr;
    }
    QOpenGLFramebufferObjectFormat fbo;
    fbo.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    fbo.setInternalTextureFormat(GL_RGB8);
    c->m_framebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height, fbo);
    // The result is kept so that the context is released on success and failure alike before it is
    // tested.
    const bool ok = c->m_framebuffer->isValid() && c->m_framebuffer->bind();
    c->m_width = width;
    c->m_height = height;
    c->DoneCurrent();
    if (!ok)
        return nullptr;
    return c;
}

OffscreenContext::~OffscreenContext()
{
    // GL objects can be deleted only while their context is current, so the framebuffer goes
    // before the context member is destroyed.
    if (m_framebuffer && m_context.makeCurrent(&m_surface)) {
        m_framebuffer.reset();
        m_context.doneCurrent();
    }
    // Without a current context the framebuffer's names go with the context.
    m_framebuffer.reset();
}

bool OffscreenContext::MakeCurrent()
{
    if (!m_context.makeCurrent(&m_surface))
        return false;
    // The surface only allows the context to be current; drawing lands in the framebuffer bound
    // here.
    return m_framebuffer && m_framebuffer->bind();
}

void OffscreenContext::DoneCurrent()
{
    if (IsCurrent())
        m_context.doneCurrent();
}

bool OffscreenContext::IsCurrent() const { return QOpenGLContext::currentContext() == &m_context; }

bool OffscreenContext::ReadPixels(unsigned char* rows)
{
    if (!IsCurrent() || !rows)
        return false;
    glFinish();
    // GL's rows start at the bottom and align to 4 bytes, as the image's do.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16. The
    // caller's buffer must hold m_height such rows.
    glReadPixels(0, 0, m_width, m_height, GL_BGR, GL_UNSIGNED_BYTE, rows);
    return glGetError() == GL_NO_ERROR;
}

} // namespace gl
