// The scene renderer: the lit surface where the camera sees it, the axes and
// zero planes by the view box, and which property changes rebuild which list.
#include "window_fixture.h"

#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

using namespace com;

namespace {

// Adds to the window fixture the means to check a rendered scene: predicting the pixel of a scene
// point, reading it from the control's frame, and counting the primitives of the axes list.
class SceneTest : public WindowTest {
protected:
    void Show(int side = 400)
    {
        Activate(side, side, true);
        WaitForSquare(ctl);
        // A fatal failure here ends Show but not the test that called it, which is why the tests
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(ctl->gl_ready());
    }

    // Where a point of the turned scene (view coordinates) lands in the GL
    // square's pixels, through the frame's own camera and projection.
    QPoint Project(double x, double y, double z, bool turned = true)
    {
        // Makes the control's context current for this scope; the matrix calls and queries below
        // act on whichever context is current.
        gl::CurrentContext current(*ctl->gl_context());
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // The eye sits on the negative y axis and looks at the origin with z up.
        gluLookAt(0, -ctl->eye_distance(), 0, 0, 0, 0, 0, 0, 1);
        if (turned) {
            // GL applies the last matrix first, so a point is turned about z by the azimuth and
            // then tilted about x by the elevation. Swapping the two lines would predict other
            // pixels.
            glRotatef(ctl->elevation(), 1, 0, 0);
            glRotatef(-ctl->azimuth(), 0, 0, 1);
        }
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        // Projection and viewport are those left by the control's last drawing, so a frame must
        // have been drawn before.
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The matrices are copied by now; popping gives the control its own model view back.
        glPopMatrix();
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        // Window coordinates count y upwards from the bottom edge. The frames of SquareFrame are
        // stored the same way, so the result indexes them without a flip.
        return QPoint(static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(wy)));
    }
    QColor At(const QPoint& p) { return FramePixel(ctl, p.x(), p.y()); }

    QImage Frame() { return SquareFrame(ctl); }
    // The rightmost column of a frame holding the exact colour, -1 for none.
    static int RightmostOf(const QImage& frame, QColor colour)
    {
        int right = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixelColor(x, y).rgb() == colour.rgb())
                    right = std::max(right, x);
        return right;
    }

    // Lines and polygons that replaying the axes list gives, in the frame's camera.
    std::pair<int, int> AxesPrimitives()
    {
        gl::CurrentContext current(*ctl->gl_context());
        std::vector<GLfloat> buffer(1 << 16);
        // The buffer has to be given before feedback mode is entered; GL reports an error
        // otherwise.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        // In feedback mode nothing reaches the frame. GL writes the transformed and clipped
        // primitives to the buffer as floats, which tells what a compiled list contains.
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // The list holds scene coordinates, so it needs the frame's camera: primitives outside the
        // view are clipped away and would not be counted.
        gluLookAt(0, -ctl->eye_distance(), 0, 0, 0, 0, 0, 0, 1);
        glRotatef(ctl->elevation(), 1, 0, 0);
        glRotatef(-ctl->azimuth(), 0, 0, 1);
        glCallList(ctl->axes_list());
        glPopMatrix();
        // Leaving feedback mode returns the number of floats written, or a negative number when
        // the buffer overflowed. The loop then does not run and both counts stay 0.
        const GLint used = glRenderMode(GL_RENDER);
        int lines = 0, polygons = 0;
        for (GLint i = 0; i < used;) {
            const auto token = static_cast<GLint>(buffer[static_cast<std::size_t>(i)]);
            // A line comes with the reset token when its stipple pattern starts anew, so both
            // tokens count as one line.
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++lines;
                // With GL_3D a vertex is three floats, so a line takes 7: its token and two
                // vertices.
                i += 1 + 2 * 3;
            } else if (token == GL_POLYGON_TOKEN) {
                ++polygons;
                // A polygon carries its vertex count after the token, so a triangle takes 2 + 9 =
                // 11 floats.
                i += 2 + 3 * static_cast<GLint>(buffer[static_cast<std::size_t>(i) + 1]);
            } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                       token == GL_COPY_PIXEL_TOKEN) {
                // Points and raster items, such as bitmap text, are a token and one vertex. They
                // are stepped over, not counted.
                i += 1 + 3;
            } else {
                i += 2; // a pass-through token and its value
            }
        }
        return {lines, polygons};
    }
};

} // namespace

TEST_F(SceneTest, ShownControlDrawsTheLitSurfaceOfSineTimesCosine)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Colours hold red in the lowest byte, so 0x0000FF is pure red, the channel 0 checked below.
    ASSERT_EQ(put(u"ForeColor", Variant::ui4(0x0000FF)), S_OK);
    // Points of the front half above z = 0, clear of the axes.
    const double points[][2] = {{-2.5, -2.5}, {2.0, -1.0}, {-1.5, -3.5}, {1.5, -0.5}, {3.5, -2.0}};
    std::vector<QPoint> at;
    std::vector<QColor> wall;
    for (const auto& p : points) {
        at.push_back(Project(p[0], p[1], std::sin(p[0]) * std::cos(p[1])));
        // Read while there is no caption and so no surface: this is the background that the
        // surface must later cover at the same pixel.
        wall.push_back(At(at.back()));
    }
    ASSERT_EQ(put(u"Caption", Variant::string(u"sin(x)*cos(y)")), S_OK);
    int darkest = 255, brightest = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const QColor c = At(at[i]);
        EXPECT_TRUE(Leads(c, 0)) << i << " " << c.name().toStdString();
        EXPECT_NE(c, wall[i]) << i;
        darkest = std::min(darkest, c.red());
        brightest = std::max(brightest, c.red());
    }
    EXPECT_GT(brightest - darkest, 20) << "the light shades the surface by its slope";
    // The control must release its context after drawing; one left current would catch the GL
    // calls of others on this thread.
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(SceneTest, SurfaceLeavesWithTheCaptionAndStaysOutForTextsItCannotDraw)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    const QPoint p = Project(-1.5, -3.5, std::sin(-1.5) * std::cos(-3.5));
    const QColor wall = At(p);
    ASSERT_EQ(put(u"Caption", Variant::string(u"sin(x)*cos(y)")), S_OK);
    // Shows that the surface does cover this pixel. Without it the comparisons below would hold
    // even if nothing had ever been drawn there.
    ASSERT_NE(At(p), wall);
    for (const char16_t* text : {u"", u"sin(x", u"z+1", u"phi"}) {
        ASSERT_EQ(put(u"Caption", Variant::string(text)), S_OK);
        EXPECT_EQ(At(p), wall) << std::string(text, text + std::char_traits<char16_t>::length(text));
    }
}

TEST_F(SceneTest, AxesAndZeroPlanesShowWhereTheirZeroLies)
{
    ASSERT_NO_FATAL_FAILURE(Show(300));
    // Only the x range changes, while y and z keep zero inside the box. The y and z axes both lie
    // at x = 0 and go with it, as does the x = 0 plane; the x axis and the other two planes stay.
    struct Case {
        double x0, x1;
        int lines, planes;
    } cases[] = {
        {-5, 5, 3, 3}, // the axes cross at the centre; three planes
        {1, 3, 1, 2},  // zero left of the box: only the x axis, no x = 0 plane
        {1, 1, 1, 2},  // a zero-width range puts zero at infinity
        {0, 0, 1, 2},  // or nowhere at all
        {-3, -1, 1, 2},
    };
    int polygons_per_plane = 0;
    for (const Case& c : cases) {
        ctl->m_dXMin = c.x0;
        ctl->m_dXMax = c.x1;
        // The range is written straight to the fields, past the properties, so the list must be
        // marked by hand. The repaint then compiles it before it is replayed.
        ctl->InvalidateAxes();
        ctl->control_window()->repaint();
        const auto [lines, polygons] = AxesPrimitives();
        EXPECT_EQ(lines, c.lines) << c.x0 << " .. " << c.x1;
        // The first case sets the measure, polygons over 3 planes, and the later ones must have
        // exactly twice that. A remainder would show at once: 7 polygons give 2 a plane, and 2 * 3
        // is not 7.
        if (!polygons_per_plane)
            polygons_per_plane = polygons / c.planes; // each plane has both faces
        EXPECT_GT(polygons_per_plane, 0);
        EXPECT_EQ(polygons, polygons_per_plane * c.planes) << c.x0 << " .. " << c.x1;
    }
}

TEST_F(SceneTest, EachChangeRebuildsOnlyTheListsItMarks)
{
    ASSERT_NO_FATAL_FAILURE(Show(300));
    ASSERT_EQ(put(u"Caption", Variant::string(u"x*y")), S_OK);
    CMathFunction* f1 = ctl->calculator().FindFunction("F1");
    // Confirms that sampling leaves the caption in the function's source, on which the marker
    // below relies.
    ASSERT_EQ(f1->m_strSource, "x*y");
    struct Case {
        const char16_t* property;
        Variant value;
        bool surface_rebuilt;
    };
    Case cases[] = {
        {u"TextColor", Variant::ui4(0x00FF00), false}, {u"AxisColor", Variant::ui4(0x00FFFF), false},
        {u"ForeColor", Variant::ui4(0x00FF00), true},  {u"ContinuityCheck", Variant::boolean(false), true},
        {u"BackColor", Variant::ui4(0x123456), true},
    };
    for (Case& c : cases) {
        // A sampled surface parses its caption again; a replayed one does not.
        f1->m_strSource = "replayed";
        // The put must also draw at once, as the source is looked at directly afterwards.
        ASSERT_EQ(put(c.property, c.value), S_OK);
        EXPECT_EQ(f1->m_strSource, c.surface_rebuilt ? "x*y" : "replayed")
            << std::string(c.property, c.property + std::char_traits<char16_t>::length(c.property));
    }
    f1->m_strSource = "replayed";
    ASSERT_EQ(call(u"ZoomIn"), S_OK);
    EXPECT_EQ(f1->m_strSource, "x*y") << "the view box resamples";
    f1->m_strSource = "replayed";
    ASSERT_EQ(Press(10, 10), ctl->gl_window());
    Move(40, 10);
    Release(40, 10);
    EXPECT_EQ(f1->m_strSource, "replayed") << "an orbit frame only replays";
}

TEST_F(SceneTest, TitleReadsZEqualsAndTheCaptionInTheTextColour)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(put(u"TextColor", Variant::ui4(0x00FF00)), S_OK);
    const QColor green(0, 255, 0);
    // The title starts at its raster position, high on the left, unlit.
    const QPoint start = Project(-0.6 * ctl->eye_distance(), -4, 5, false);
    const QImage bare = Frame();
    const int bare_right = RightmostOf(bare, green);
    ASSERT_GE(bare_right, start.x()) << "a null caption still shows Z =";
    EXPECT_LT(bare_right - start.x(), 60);
    // Stops short of the column just before the start, which leaves one pixel for rounding.
    for (int x = 0; x < start.x() - 1; ++x)
        for (int y = 0; y < bare.height(); ++y)
            ASSERT_NE(bare.pixelColor(x, y).rgb(), green.rgb()) << "nothing left of the title's start";

    ASSERT_EQ(put(u"Caption", Variant::string(u"x*y")), S_OK);
    const int right = RightmostOf(Frame(), green);
    EXPECT_GT(right, bare_right + 10) << "the caption follows Z =";

    ASSERT_EQ(put(u"TextColor", Variant::ui4(0xFF00FF)), S_OK);
    // No green may remain anywhere: the title has to be drawn anew, not over the old one.
    EXPECT_EQ(RightmostOf(Frame(), green), -1);
    EXPECT_EQ(RightmostOf(Frame(), QColor(255, 0, 255)), right) << "recoloured where it stood";
}

TEST_F(SceneTest, TitleStaysThroughEveryChangeOfTheViewTheColoursAndTheFonts)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(put(u"TextColor", Variant::ui4(0x00FF00)), S_OK);
    ASSERT_EQ(put(u"Caption", Variant::string(u"sin(x)*cos(y)")), S_OK);
    const QColor green(0, 255, 0);
    // The title's pixels on the screen, and how far right they reach.
    auto title = [&] {
        // Read from the screen, not from the control's frame, so a title that was drawn but not
        // shown would also be noticed.
        const QImage shown = ScreenSquare(ctl);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixelColor(x, y).rgb() == green.rgb();
        return std::pair{count, RightmostOf(shown, green)};
    };
    const auto [pixels, right] = title();
    ASSERT_GT(pixels, 50) << "Z = sin(x)*cos(y) on screen";
    struct Change {
        const char* what;
        std::function<HRESULT()> run;
        bool same_font;
    };
    // None of these colours is pure green, so the pixels counted stay those of the title. The
    // order matters too: the font changes come last because they move the title's right edge for
    // good.
    const Change changes[] = {
        {"Zoom In", [&] { return call(u"ZoomIn"); }, true},
        {"Zoom Out", [&] { return call(u"ZoomOut"); }, true},
        {"Shift +X", [&] { return call(u"ShiftPosX"); }, true},
        {"Shift -X", [&] { return call(u"ShiftNegX"); }, true},
        {"Shift +Y", [&] { return call(u"ShiftPosY"); }, true},
        {"Shift -Y", [&] { return call(u"ShiftNegY"); }, true},
        {"Reset", [&] { return call(u"ResetBoundaries"); }, true},
        {"axes colour", [&] { return put(u"AxisColor", Variant::ui4(0xFF0000)); }, true},
        {"back colour", [&] { return put(u"BackColor", Variant::ui4(0x808080)); }, true},
        {"surface colour", [&] { return put(u"ForeColor", Variant::ui4(0x0000FF)); }, true},
        {"font size", [&] { return put(u"FontSize", Variant::i4(16)); }, false},
        {"Zoom In after the font", [&] { return call(u"ZoomIn"); }, false},
        {"font name", [&] { return put(u"FontName", Variant::string(u"Liberation Serif")); }, false},
        {"Reset after the font", [&] { return call(u"ResetBoundaries"); }, false},
    };
    int font_right = right;
    for (const Change& c : changes) {
        ASSERT_EQ(c.run(), S_OK) << c.what;
        const auto [now, reach] = title();
        EXPECT_GT(now, 50) << "the title after " << c.what;
        // Before any font change the right edge must stay at its first column. Entries whose name
        // ends in "the font" must keep the edge of the entry before them, so that wording is part
        // of the test. The two font changes themselves are checked for pixels only.
        if (c.same_font) {
            EXPECT_EQ(reach, right) << "where it stood, after " << c.what;
        } else if (std::string_view(c.what).ends_with("the font")) {
            EXPECT_EQ(reach, font_right) << "where the new font put it, after " << c.what;
        }
        font_right = reach;
    }
    // And through an orbit, which replays what the changes compiled.
    ASSERT_EQ(Press(100, 100), ctl->gl_window());
    Move(150, 120);
    Release(150, 120);
    EXPECT_GT(title().first, 50) << "the title after an orbit";
}

TEST_F(SceneTest, RangeLabelsStandAtTheBoxInTheAxisColour)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Red is the lowest byte, so 0xFF0000 is blue, the channel 2 that the lambda looks for.
    ASSERT_EQ(put(u"AxisColor", Variant::ui4(0xFF0000)), S_OK);
    // "ZMax = 5" lies flat above the box, centred on the z axis; look at its
    // right half, clear of the axis.
    auto blue_around = [&](double x, double y, double z) {
        const QImage frame = Frame();
        const QPoint c = Project(x, y, z);
        int n = 0;
        // Searches 21 by 13 pixels around the point, since the strokes of a label need not pass
        // through its exact pixel.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                const QPoint p(c.x() + dx, c.y() + dy);
                if (frame.rect().contains(p) && Leads(frame.pixelColor(p), 2))
                    ++n;
            }
        return n;
    };
    EXPECT_GT(blue_around(1.2, 0.3, 5.2), 5);
    ASSERT_EQ(put(u"AxisColor", Variant::ui4(0x00FF00)), S_OK);
    // Proves that the blue counted before came from the labels and from nothing else near that
    // point.
    EXPECT_EQ(blue_around(1.2, 0.3, 5.2), 0) << "the labels are the axis colour's";
}

TEST_F(SceneTest, FloorCheckerTakesTheBackColour)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // The floor's nearest row: squares of the back colour and black, unlit.
    auto floor_row = [&] {
        // Frame rows count from the bottom, so row 3 lies just above the lower edge.
        const QImage frame = Frame();
        std::vector<QColor> row;
        for (int x = 0; x < frame.width(); ++x)
            row.push_back(frame.pixelColor(x, 3));
        return row;
    };
    for (std::uint32_t back : {0xC0DCC0u, 0x00FFFFu}) {
        ASSERT_EQ(put(u"BackColor", Variant::ui4(back)), S_OK);
        // Unpacks red from the lowest byte: 0xC0DCC0 gives 192, 220, 192 and 0x00FFFF gives
        // yellow.
        const QColor want(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
        const auto row = floor_row();
        const auto count = [&](auto test) { return std::count_if(row.begin(), row.end(), test); };
        // The match is exact because the squares are unlit; shading would alter the colour. Black
        // is given a small margin instead, a channel sum below 30.
        EXPECT_GT(count([&](const QColor& c) { return c.rgb() == want.rgb(); }), 10) << std::hex << back;
        EXPECT_GT(count([](const QColor& c) { return c.red() + c.green() + c.blue() < 30; }), 10) << std::hex << back;
    }
}
