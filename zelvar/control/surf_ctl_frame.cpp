// One GL frame of the control, on screen or off screen: lighting, the camera,
// the fonts of the frame's context, and the materials every scene part sets.
#include "zelvar/control/surf_ctl.h"

#include "platform/gl/gl_context.h"
#include "platform/gl/offscreen_context.h"
#include "zelvar/control/gl_font.h"
#include "zelvar/control/gl_texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

GLenum FaceOf(int face) { return face == 0 ? GL_FRONT : face == 1 ? GL_BACK : GL_FRONT_AND_BACK; }

} // namespace

void CKVO_SurfCtlV1::InitLighting()
{
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat light_ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_SPECULAR, white);
    glLightfv(GL_LIGHT1, GL_AMBIENT, light_ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 2.5, 25.0);
    glMatrixMode(GL_MODELVIEW);
}

void CKVO_SurfCtlV1::RenderFrame(int off)
{
    if (!m_hDC || !m_bGLReady)
        return;
    // A true-colour display has no palette to select.
    const bool current = off ? m_hOffscreenRC && m_hOffscreenRC->MakeCurrent() : m_hRC && m_hRC->MakeCurrent();
    if (!current)
        return;
    // The screen fonts are rebuilt only in the screen's own context; an
    // off-screen frame leaves the request for the next screen frame.
    if (!off && m_scene.gl_fonts) {
        m_scene.gl_fonts = false;
        RebuildFonts();
        // The labels and the room's title call the old fonts' lists, which
        // are gone: both are compiled again with the new ones.
        m_scene.labels_list = true;
        m_scene.room_list = true;
    }
    m_pCurrentOutlineFont = off ? m_pOffscreenOutlineFont : m_pScreenOutlineFont;
    m_pCurrentBitmapFont = off ? m_pOffscreenBitmapFont : m_pScreenBitmapFont;

    // The room covers the whole view, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, -m_fEyeDistance, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    // Placed in eye coordinates, so the light stays with the camera.
    glLightfv(GL_LIGHT1, GL_POSITION, m_vLightPosition);
    DrawScene();

    glFinish();
    if (off) {
        ReadOffscreenFrame();
        glGetError();
        m_hOffscreenRC->DoneCurrent();
    } else {
        m_hRC->SwapBuffers();
        glGetError();
        m_hRC->DoneCurrent();
    }
}

void CKVO_SurfCtlV1::SetMaterialColor(OLE_COLOR colour, int face, float alpha)
{
    ResolveColor(colour);
    const float r = m_fResolvedColor[0], g = m_fResolvedColor[1], b = m_fResolvedColor[2];
    const GLfloat ambient_diffuse[4] = {0.4f * r, 0.4f * g, 0.4f * b, alpha};
    const GLfloat emission[4] = {0.35f * r, 0.35f * g, 0.35f * b, alpha};
    glMaterialfv(FaceOf(face), GL_AMBIENT_AND_DIFFUSE, ambient_diffuse);
    glMaterialfv(FaceOf(face), GL_EMISSION, emission);
    glColor4f(r, g, b, alpha);
}

void CKVO_SurfCtlV1::SetSpecular(int face, float v)
{
    const GLfloat specular[4] = {v, v, v, 1.0f};
    glMaterialfv(FaceOf(face), GL_SPECULAR, specular);
    glMaterialf(FaceOf(face), GL_SHININESS, 80.0f);
}

void CKVO_SurfCtlV1::ResolveColor(OLE_COLOR colour)
{
    int rgb[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF)};
    // A palette display shows the palette's entry nearest to the colour.
    if (m_displayInfo.m_bPaletteDisplay && m_hPalette && !m_hPalette->entries.empty()) {
        const PaletteEntry* nearest = nullptr;
        int best = 0;
        for (const PaletteEntry& e : m_hPalette->entries) {
            const int dr = e.peRed - rgb[0], dg = e.peGreen - rgb[1], db = e.peBlue - rgb[2];
            const int d = dr * dr + dg * dg + db * db;
            if (!nearest || d < best)
                nearest = &e, best = d;
        }
        rgb[0] = nearest->peRed, rgb[1] = nearest->peGreen, rgb[2] = nearest->peBlue;
    }
    for (int i = 0; i < 3; ++i)
        m_fResolvedColor[i] = static_cast<float>(rgb[i]) / 255.0f;
}

int CKVO_SurfCtlV1::FontAttributeBits() const noexcept
{
    return (m_bBoldFont ? 1 : 0) | (m_bItalicFont ? 2 : 0) | (m_bUnderlineFont ? 4 : 0) | (m_bStrikeoutFont ? 8 : 0);
}

QString CKVO_SurfCtlV1::FontFace() const
{
    const std::u16string_view face = m_bstrFontName.view();
    return QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size()));
}

void CKVO_SurfCtlV1::RebuildFonts()
{
    DeleteScreenFonts();
    if (!m_window)
        return;
    const int bits = FontAttributeBits();
    m_pScreenOutlineFont = CreateOutlineFont(*m_window, FontFace(), 0.4f, 0.2f, bits, m_displayInfo.m_bWindowsNT != 0);
    // Tenths of a point, scaled from the 96 pixels per inch the size is meant for.
    const int height = static_cast<int>(m_nFontSize * (m_displayInfo.m_nVertPixelsPerInch / 96.0) * 10);
    const int width = static_cast<int>(m_nFontSize * (m_displayInfo.m_nHorzPixelsPerInch / 96.0) * 10);
    m_pScreenBitmapFont = CreateBitmapFont(*m_window, FontFace(), height, width, bits, m_displayInfo.m_bWindowsNT != 0);
}

void CKVO_SurfCtlV1::DeleteScreenFonts()
{
    DeleteGLFont(m_pScreenOutlineFont);
    DeleteGLFont(m_pScreenBitmapFont);
    m_pScreenOutlineFont = nullptr;
    m_pScreenBitmapFont = nullptr;
}

void CKVO_SurfCtlV1::DeleteSceneTextures()
{
    DeleteGLTexture(m_pFloorTexture);
    DeleteGLTexture(m_pWallTexture);
    m_pFloorTexture = nullptr;
    m_pWallTexture = nullptr;
    m_scene.floor_texture = true;
    m_scene.wall_texture = true;
}
