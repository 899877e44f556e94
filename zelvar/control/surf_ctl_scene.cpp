// The scene of one frame: the room fixed before the camera, and, turned with
// the camera, the surface, the axes with their zero planes, and the range
// labels. Each part is a display list compiled only when marked dirty.
#include "zelvar/control/surf_ctl.h"

#include "zelvar/control/gl_font.h"
#include "zelvar/control/gl_texture.h"

#include "platform/com/strings.h"
#include "zelvar/control/resources.h"
#include "zelvar/engine/format_number.h"
#include "zelvar/engine/math_function.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

// The zero positions of a zero-width range are infinite or undefined and
// must fail the tests that place axes and planes.
#ifdef __FAST_MATH__
#error "The renderer needs IEEE infinities and NaNs: build it without -ffast-math"
#endif

namespace {

// Corners run anticlockwise when seen from the side the normal points to. The room is drawn with
// back faces culled, so a quad listed the other way round would not show.
struct Quad {
    GLfloat normal[3];
    GLfloat corners[4][3];
};

void DrawQuad(const Quad& q)
{
    glBegin(GL_QUADS);
    glNormal3fv(q.normal);
    for (const auto& c : q.corners)
        glVertex3fv(c);
    glEnd();
}

// Generates the list's name once; compiles it while it is marked, then replays it.
template <class Build>
void CompileOrReplay(GLuint& list, bool& dirty, Build build)
{
    if (list == 0)
        list = glGenLists(1);
    if (dirty) {
        // Cleared before build runs, because DrawRoom sets its own mark again to ask for another
        // compile. Clearing it afterwards would lose that request.
        dirty = false;
        glNewList(list, GL_COMPILE);
        build();
        glEndList();
    }
    glCallList(list);
}

// Binds the texture (none while it has no name) with its parameters.
void BindTexture(const CGLTexture* texture)
{
    glBindTexture(GL_TEXTURE_2D, texture ? texture->m_nName : 0);
    // Texture parameters belong to the bound texture, so they can be applied only after the bind.
    if (texture)
        ApplyTextureParameters(texture);
}

} // namespace

// The caption is also the formula: BuildSurface gets this text to parse, and the room shows it
// after "Z = ".
std::string CKVO_SurfCtlV1::CaptionText() const { return com::to_ansi(m_bstrCaption.view()); }

void CKVO_SurfCtlV1::DrawScene()
{
    // The room comes before the rotations and so stays still. The rotations lie outside the lists,
    // so turning the view replays them without compiling anything.
    CompileOrReplay(m_nRoomList, m_scene.room_list, [this] { DrawRoom(); });
    glRotatef(m_fElevation, 1.0f, 0.0f, 0.0f);
    glRotatef(-m_fAzimuth, 0.0f, 0.0f, 1.0f);
    // The surface must precede the axes list: its zero planes are translucent and blend with what
    // is already drawn. An empty caption compiles to an empty list, which removes the old surface.
    CompileOrReplay(m_nSurfaceList, m_scene.surface_list, [this] {
        const std::string text = CaptionText();
        if (!text.empty())
            BuildSurface(text);
    });
    CompileOrReplay(m_nAxesList, m_scene.axes_list, [this] { DrawAxes(); });
    CompileOrReplay(m_nLabelsList, m_scene.labels_list, [this] { DrawAxisLabels(); });
}

void CKVO_SurfCtlV1::DrawRoom()
{
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT, GL_FILL);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    SetSpecular(0, 0.8f);
    // Turns texture coordinates for the floor and the wall picture; the matrix is reset at the end
    // so that nothing drawn later is turned.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);

    glPushMatrix();
    // glRasterPos fixes the colour of the bitmap text, so lighting and colour are set before it.
    // The text starts further left as the eye moves back: a distance of 20 gives x = -12.
    glDisable(GL_LIGHTING);
    SetMaterialColor(m_clrTextColor, 0, 1.0f);
    glRasterPos3f(-0.6f * m_fEyeDistance, -4.0f, 5.0f);
    DrawGLText(m_pCurrentBitmapFont, "Z = " + CaptionText());
    glEnable(GL_LIGHTING);
    glPopMatrix();

    // No front wall: the eye stands just inside the open side.
    static constexpr Quad walls[] = {
        {{1, 0, 0}, {{-11.45f, -12, -12}, {-11.45f, 12, -12}, {-11.45f, 12, 12}, {-11.45f, -12, 12}}},
        {{0, 0, -1}, {{12, -12, 11.5f}, {-12, -12, 11.5f}, {-12, 12, 11.5f}, {12, 12, 11.5f}}},
        {{-1, 0, 0}, {{11.45f, -12, 12}, {11.45f, 12, 12}, {11.45f, 12, -12}, {11.45f, -12, -12}}},
        {{0, -1, 0}, {{12, 9, 12}, {-12, 9, 12}, {-12, 9, -12}, {12, 9, -12}}},
    };
    SetMaterialColor(m_clrBackColor, 0, 1.0f);
    for (const Quad& wall : walls)
        DrawQuad(wall);

    // The squares take the background colour when the texture is filled, so a change of that
    // colour has to mark floor_texture as well as room_list; recompiling the room alone keeps the
    // old squares.
    if (m_scene.floor_texture) {
        m_scene.floor_texture = false;
        // Compiled once more at the next frame, without the upload.
        m_scene.room_list = true;
        if (!m_pFloorTexture)
            m_pFloorTexture = CreateGLTexture();
        SetTextureMipmaps(m_pFloorTexture, true);
        SetTextureEnvMode(m_pFloorTexture, GL_REPLACE);
        SetTextureFilters(m_pFloorTexture, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR);
        MakeCheckerTexture(m_pFloorTexture, m_clrBackColor, 0x000000, 4);
    }
    glEnable(GL_TEXTURE_2D);
    BindTexture(m_pFloorTexture);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0.99f, 0.99f);
    glVertex3f(12, 12, -11.5f);
    glTexCoord2f(0.01f, 0.99f);
    glVertex3f(-12, 12, -11.5f);
    glTexCoord2f(0.01f, 0.01f);
    glVertex3f(-12, -12, -11.5f);
    glTexCoord2f(0.99f, 0.01f);
    glVertex3f(12, -12, -11.5f);
    glEnd();
    glDisable(GL_TEXTURE_2D);

    // A list that contains the upload would repeat it at each replay, so the room is compiled
    // again without it.
    if (DrawWallPicture())
        m_scene.room_list = true;
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

// Draws a black frame and the picture on the right wall. Wall, frame and picture lie at x = 11.45,
// 11.4 and 11.35, each a little nearer the room, so they do not fight over depth. Returns true
// when this compile filled the texture.
bool CKVO_SurfCtlV1::DrawWallPicture()
{
    GLint hint = GL_DONT_CARE;
    // This query runs at once even while a list is being compiled, so the value restored at the
    // end is the hint in force at compile time, fixed in the list.
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &hint);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    SetMaterialColor(0x000000, 0, 1.0f);
    DrawQuad({{-1, 0, 0}, {{11.4f, 1.2f, 10.2f}, {11.4f, 4.2f, 10.2f}, {11.4f, 4.2f, 4.8f}, {11.4f, 1.2f, 4.8f}}});

    bool refilled = false;
    if (m_scene.wall_texture) {
        m_scene.wall_texture = false;
        refilled = true;
        if (!m_pWallTexture)
            m_pWallTexture = CreateGLTexture();
        SetTextureEnvMode(m_pWallTexture, GL_DECAL);
        SetTextureMipmaps(m_pWallTexture, true);
        SetTextureFilters(m_pWallTexture, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
        LoadWallPicture(m_pWallTexture);
    }
    glEnable(GL_TEXTURE_2D);
    BindTexture(m_pWallTexture);
    glBegin(GL_QUADS);
    glNormal3f(-1, 0, 0);
    glTexCoord2f(0, 0);
    glVertex3f(11.35f, 1.35f, 10.05f);
    glTexCoord2f(0, 1);
    glVertex3f(11.35f, 4.0f, 10.05f);
    glTexCoord2f(1, 1);
    glVertex3f(11.35f, 4.0f, 4.95f);
    glTexCoord2f(1, 0);
    glVertex3f(11.35f, 1.35f, 4.95f);
    glEnd();
    glDisable(GL_TEXTURE_2D);

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, static_cast<GLenum>(hint));
    return refilled;
}

// Each early return comes before the first GL call, so a formula that can't be parsed or has an
// unsuitable dimension gives an empty list and no surface.
void CKVO_SurfCtlV1::BuildSurface(const std::string& text)
{
    CMathFunction& f = *m_mesh.m_pFunction;
    // The formula may use x and y but not z, which is the value being computed. The flags must be
    // set before Parse.
    f.m_bAllowX = 1;
    f.m_bAllowY = 1;
    f.m_bAllowZ = 0;
    f.Parse(text);
    if (f.m_nError != 0)
        return;
    f.AnalyseVariables();
    if (f.m_nDimension < DimensionConstant || f.m_nDimension > DimensionY)
        return;
    // Derivatives follow a successful parse and analysis, and come before the mesh, which works
    // from this same function object.
    f.ComputeDerivatives();
    m_mesh.ComputeMesh();
    glShadeModel(GL_SMOOTH);
    // The surface is open and can be seen from below, so both sides are drawn and lit.
    glDisable(GL_CULL_FACE);
    SetSpecular(2, 0.6f);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
    SetMaterialColor(m_clrForeColor, 2, 1.0f);
    // Where the surface lies in a zero plane or along an axis, both are at
    // its depth: held a little behind, it lets them show over it evenly
    // instead of in a speckle that moves with the view.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glPushMatrix();
    m_mesh.DrawMesh();
    glPopMatrix();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void CKVO_SurfCtlV1::DrawAxes()
{
    // Finds where zero falls when the range is mapped to -5..5. A range of -1 to 3 gives 10 / 4 -
    // 5 = -2.5; a range of 1 to 3 gives -10, outside the box, so nothing is placed there.
    const float x0 = static_cast<float>(-10 * m_dXMin / (m_dXMax - m_dXMin) - 5);
    const float y0 = static_cast<float>(-10 * m_dYMin / (m_dYMax - m_dYMin) - 5);
    const float z0 = static_cast<float>(-10 * m_dZMin / (m_dZMax - m_dZMin) - 5);
    // A NaN fails every one of these, as an infinity does.
    const bool xIn = std::fabs(x0) <= 5, yIn = std::fabs(y0) <= 5, zIn = std::fabs(z0) <= 5;

    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ResolveColor(0x555555);
    // The grey is copied out of the shared member at once, so it is still at hand for the planes
    // after the axis colour has been set.
    const GLfloat grey[4] = {m_fResolvedColor[0], m_fResolvedColor[1], m_fResolvedColor[2], 0.14f};
    SetMaterialColor(m_clrAxisColor, 2, 1.0f);
    SetSpecular(2, 1.0f);

    glLineWidth(2.0f);
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    // An axis runs where the other two coordinates are zero, so it needs both of those zeros
    // inside the box, not its own.
    if (yIn && zIn) {
        glVertex3f(-5, y0, z0);
        glVertex3f(5, y0, z0);
    }
    if (xIn && zIn) {
        glVertex3f(x0, -5, z0);
        glVertex3f(x0, 5, z0);
    }
    if (xIn && yIn) {
        glVertex3f(x0, y0, -5);
        glVertex3f(x0, y0, 5);
    }
    glEnd();
    glDisable(GL_LINE_SMOOTH);

    for (GLenum property : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION})
        glMaterialfv(GL_FRONT_AND_BACK, property, grey);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The planes are tested against depth but do not write it, so they hide neither each other nor
    // the second pass over the same corners.
    glDepthMask(GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Zero must lie strictly inside, in either order of the bounds. A range of 0 to 4 puts zero at
    // -5: axes may be drawn there, but no plane on the face of the box.
    auto holdsZero = [](double lo, double hi) { return (lo < 0 && 0 < hi) || (hi < 0 && 0 < lo); };
    auto plane = [](const Quad& q) {
        DrawQuad(q);
        // The same corners with the normal reversed. Both passes blend at 0.14, so together they
        // cover 1 - 0.86 * 0.86, about 0.26, of what lies behind.
        const Quad back{{-q.normal[0], -q.normal[1], -q.normal[2]},
                        {{q.corners[0][0], q.corners[0][1], q.corners[0][2]},
                         {q.corners[1][0], q.corners[1][1], q.corners[1][2]},
                         {q.corners[2][0], q.corners[2][1], q.corners[2][2]},
                         {q.corners[3][0], q.corners[3][1], q.corners[3][2]}}};
        DrawQuad(back);
    };
    if (holdsZero(m_dXMin, m_dXMax) && xIn)
        plane({{1, 0, 0}, {{x0, -5, 5}, {x0, 5, 5}, {x0, 5, -5}, {x0, -5, -5}}});
    if (holdsZero(m_dYMin, m_dYMax) && yIn)
        plane({{0, 1, 0}, {{-5, y0, 5}, {5, y0, 5}, {5, y0, -5}, {-5, y0, -5}}});
    if (holdsZero(m_dZMin, m_dZMax) && zIn)
        plane({{0, 0, 1}, {{5, -5, z0}, {5, 5, z0}, {-5, 5, z0}, {-5, -5, z0}}});
    glDisable(GL_BLEND);
    // Depth writing has to come back on: while it is off, clearing the depth buffer has no effect
    // either.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void CKVO_SurfCtlV1::DrawAxisLabels()
{
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    SetMaterialColor(m_clrAxisColor, 0, 1.0f);
    glPolygonMode(GL_FRONT, GL_FILL);
    glEnable(GL_CULL_FACE);
    // The scale below would also change the length of the normals and so the lighting; this brings
    // them back to unit length.
    glEnable(GL_NORMALIZE);
    struct Turn {
        GLfloat angle, x, y, z;
    };
    struct Label {
        const char* prefix;
        double value;
        GLfloat at[3];
        Turn turns[2];
    };
    // The range values are read when the list is compiled, so a changed range needs labels_list
    // marked. Positions at 5.2 lie just outside the box; a turn with angle 0 is unused.
    const Label labels[] = {
        {"XMin = ", m_dXMin, {-5.2f, 0, 0}, {{-90, 0, 1, 0}, {-90, 0, 0, 1}}},
        {"XMax = ", m_dXMax, {5.2f, 0, 0}, {{90, 0, 1, 0}, {90, 0, 0, 1}}},
        {"YMin = ", m_dYMin, {0, -5.2f, 0}, {{90, 1, 0, 0}, {}}},
        {"YMax = ", m_dYMax, {0, 5.2f, 0}, {{180, 0, 0, 1}, {90, 1, 0, 0}}},
        {"ZMin = ", m_dZMin, {0, 0, -5.2f}, {{180, 1, 0, 0}, {}}},
        {"ZMax = ", m_dZMax, {0, 0, 5.2f}, {{}, {}}},
    };
    for (const Label& label : labels) {
        glPushMatrix();
        glTranslatef(label.at[0], label.at[1], label.at[2]);
        for (const Turn& t : label.turns)
            if (t.angle != 0)
                glRotatef(t.angle, t.x, t.y, t.z);
        const std::string text = label.prefix + FormatNumber(label.value, 4);
        glScalef(0.75f, 0.75f, 0.75f);
        // Centres the text. The shift comes after the scale and is therefore in font units: a
        // width of 4 moves it by -2, which is 1.5 in the scene.
        glTranslatef(-0.5f * GetGLTextExtent(m_pCurrentOutlineFont, text).width, 0, 0);
        DrawGLText(m_pCurrentOutlineFont, text);
        glPopMatrix();
    }
    glDisable(GL_NORMALIZE);
}

// Zeroed names make CompileOrReplay generate new ones, but the marks are not touched here. An
// unmarked list with a new name would draw nothing, so the marks must be set before the next
// frame.
void CKVO_SurfCtlV1::DeleteSceneLists()
{
    for (GLuint* list : {&m_nRoomList, &m_nSurfaceList, &m_nAxesList, &m_nLabelsList})
        if (*list != 0) {
            glDeleteLists(*list, 1);
            *list = 0;
        }
}

void CKVO_SurfCtlV1::LoadWallPicture(CGLTexture* texture)
{
    // The library's own picture, on white where it has no pixels.
    LoadTextureResource(texture, zelvar::IDB_WALL, 0xFFFFFF, true, StretchMode::ColorOnColor);
}

// The names belong to the GL context that made them, so that context must be current during this
// call.
void CKVO_SurfCtlV1::ReleaseScene()
{
    DeleteSceneLists();
    DeleteSceneTextures();
    DeleteScreenFonts();
}
