// One on-screen frame of the control: the GL square cleared to the
// background and shown. The scene itself is drawn by the renderer.
#include "zelvar/control/surf_ctl.h"

#include "platform/gl/gl_context.h"

#include <GL/gl.h>

void CKVO_SurfCtlV1::InitLighting() {}

void CKVO_SurfCtlV1::RenderFrame(int)
{
    if (!m_hRC)
        return;
    gl::CurrentContext current(*m_hRC);
    if (!current)
        return;
    const com::OLE_COLOR c = m_clrBackColor;
    glClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    m_hRC->SwapBuffers();
}
