// The control's window: the GL square's layout, the orbit drag with its
// capture and cursors, and real GL frames under the test display.
#include "window_fixture.h"

#include "support/shown_frame.h"

#include "zelvar/control/gl_font.h"
#include "zelvar/control/gl_texture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <GL/gl.h>

#include <cmath>
#include <numbers>

using namespace com;


TEST_F(WindowTest, SquareIsCentredInsideBorderAndMargin)
{
    struct Case {
        int width, height, style, border;
        Rect square;
    };
    // Both sides lose twice the edge plus the border width, the smaller remainder is rounded down
    // to an even side, and the square is centred. For 300x200 with style 1 and width 4 that is 200
    // - 2 * (1 + 4) = 190, left (300 - 190) / 2 = 55 and right 55 + 190 = 245. An empty rectangle
    // stands for no room.
    const Case cases[] = {
        {300, 200, 1, 4, {55, 5, 245, 195}},
        {300, 200, 0, 0, {50, 0, 250, 200}},  // touches the shorter sides
        {301, 201, 1, 4, {55, 5, 245, 195}},  // odd free length 191 gives 190
        {300, 200, 3, 4, {56, 6, 244, 194}},  // two-pixel edges
        {200, 600, 5, 0, {2, 202, 198, 398}}, // tall: width decides
        {20, 10, 1, 4, {0, 0, 0, 0}},         // no room for the margin
        {300, 200, 1, 100, {0, 0, 0, 0}},
        {300, 200, 1, 2147483647, {0, 0, 0, 0}}, // the margin's sum does not overflow
        {300, 200, 1, -40, {51, 1, 249, 199}},   // a negative width lays out as 0
        {300, 200, 0, -2147483647 - 1, {50, 0, 250, 200}},
    };
    Activate(300, 200);
    // All cases run on one activated control, so a layout with no room is followed by one that has
    // room, and the square must come back.
    for (const Case& c : cases) {
        ASSERT_EQ(put(u"BorderStyle", Variant::i4(c.style)), S_OK);
        ASSERT_EQ(put(u"BorderWidth", Variant::i4(c.border)), S_OK);
        const Rect where{0, 0, c.width, c.height};
        ASSERT_EQ(control.as<IOleInPlaceObject>()->SetObjectRects(&where, nullptr), S_OK);
        const Rect square = Layout();
        EXPECT_TRUE(square == c.square) << c.width << "x" << c.height << " style " << c.style << ": " << square.left
                                        << "," << square.top << "," << square.right << "," << square.bottom;
        // The flag says whether there is a square at all; right is 0 just in the cases without
        // one.
        EXPECT_EQ(last_layout, c.square.right > 0);
    }
}

TEST_F(WindowTest, MarginIsTheRingBetweenBorderAndSquare)
{
    Activate(300, 200);
    Layout();
    // For 300x200 the square covers columns 55 to 244 and rows 5 to 194, as right and bottom are
    // exclusive. Columns 54 and 245 are therefore margin, 55 and 244 are not, and the outermost
    // line, column 0 or 299, belongs to the border. Layout() has to run first, since it brings the
    // region up to date.
    const QRegion& margin = ctl->margin_region();
    EXPECT_FALSE(margin.contains(QPoint(0, 0))) << "the border's line";
    EXPECT_TRUE(margin.contains(QPoint(1, 1)));
    EXPECT_TRUE(margin.contains(QPoint(54, 100)));
    EXPECT_FALSE(margin.contains(QPoint(55, 100))) << "the square's first column";
    EXPECT_FALSE(margin.contains(QPoint(244, 194)));
    EXPECT_TRUE(margin.contains(QPoint(245, 100)));
    EXPECT_FALSE(margin.contains(QPoint(299, 100)));
    EXPECT_NE(ctl->gl_window(), nullptr) << "the square's window exists once laid out";
}

TEST_F(WindowTest, HorizontalDragTurnsTheAzimuthOneRadianPerDragScale)
{
    // Tall and wide controls alike: the scale is 0.4 of the square's side
    // (76 pixels for 190), never zero or negative.
    host.move(200, 100);
    // Both sizes have a shorter side of 200, which leaves a square of 190 and hence the same scale
    // of 76 pixels, although one control is wide and the other tall.
    for (QSize size : {QSize(300, 200), QSize(200, 600)}) {
        ASSERT_EQ(put(u"BorderStyle", Variant::i4(1)), S_OK);
        Activate(size.width(), size.height(), true);
        WaitForSquare(ctl);
        ASSERT_EQ(Press(100, 100), ctl->gl_window()) << "the square takes the press";
        // Read again in each round, because the first round ends one radian away from where it
        // began and the second need not start from the default view.
        const float start_azimuth = ctl->azimuth();
        // The positions count from the press, so going from 4 to -1 is one jump of five scales to
        // the left, ending 76 pixels left of the press.
        for (int k : {1, 2, 3, 4, -1}) {
            Move(100 + 76 * k, 100);
            // Adding 720 keeps the argument of fmod positive, as fmod takes the sign of its first
            // argument. From 348.8047 with k = 1: 348.8047 - 57.2958 + 720 = 1011.5089, which
            // gives 291.5089.
            double expected = std::fmod(start_azimuth - k * 180 / std::numbers::pi + 720, 360);
            EXPECT_NEAR(ctl->azimuth(), expected, 0.01) << size.width() << "x" << size.height() << " k " << k;
            EXPECT_NEAR(ctl->elevation(), 23.578, 0.01);
            // The distance of the eye from the origin stays the same, so the drag turns the view
            // without zooming.
            EXPECT_NEAR(std::hypot(ctl->eye()[0], ctl->eye()[1], ctl->eye()[2]), 11.25, 1e-4);
        }
        // Released at the position of the last move, so the release itself adds no motion.
        Release(100 - 76, 100);
        ASSERT_EQ(control.as<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
    }
}

TEST_F(WindowTest, VerticalDragStopsShortOfThePoleAndComesBackAtOnce)
{
    // Low on the screen, so the drag has room to go far up.
    host.move(200, 850);
    Activate(300, 200, true);
    WaitForSquare(ctl);
    ASSERT_EQ(Press(100, 100), ctl->gl_window());
    Move(100, 100 - 76 * 5);
    // The sine of the elevation changes by 1 for 76 pixels and is held at -0.999. The start of
    // 23.578 degrees has a sine of 0.4, so five scales up would lead to -4.6 and stops at -0.999,
    // about -87.437 degrees.
    EXPECT_NEAR(ctl->elevation(), -std::asin(0.999) * 180 / std::numbers::pi, 0.01);
    Move(100, 100 - 76 * 10);
    EXPECT_NEAR(ctl->elevation(), -87.437, 0.01) << "further up changes nothing";
    // The 38 pixels back are half a scale: -0.999 + 0.5 = -0.499. The excess of the long way up is
    // not stored; otherwise this small step would still be stuck at the limit.
    Move(100, 100 - 76 * 10 + 38);
    EXPECT_NEAR(ctl->elevation(), -std::asin(0.499) * 180 / std::numbers::pi, 0.01);
    EXPECT_NEAR(ctl->azimuth(), 348.8047, 0.01) << "straight drags keep the azimuth";
    Release(100, 100 - 76 * 10 + 38);
}

TEST_F(WindowTest, DragCapturesTheMouseUntilTheButtonComesUp)
{
    host.move(700, 100);
    Activate(300, 200, true);
    WaitForSquare(ctl);
    gl::GLWindow* gl = ctl->gl_window();
    ASSERT_NE(gl, nullptr);
    EXPECT_EQ(gl->cursor().shape(), Qt::CrossCursor);

    ASSERT_EQ(put(u"Enabled", Variant::boolean(false)), S_OK);
    // The press still reaches the square's window while the control is disabled, so it is the
    // control that has to ignore it.
    ASSERT_EQ(Press(50, 50), gl);
    EXPECT_FALSE(gl->HasCapture()) << "a disabled control takes no drag";
    EXPECT_EQ(gl->cursor().shape(), Qt::CrossCursor) << "and sets no cursor";
    Release(50, 50);

    ASSERT_EQ(put(u"Enabled", Variant::boolean(true)), S_OK);
    ASSERT_EQ(Press(50, 50), gl);
    EXPECT_TRUE(gl->HasCapture());
    EXPECT_EQ(gl->cursor().shape(), Qt::BitmapCursor) << "the library's drag cursor";
    Move(50 + 76, 50);
    // One scale to the right takes one radian, 57.2958 degrees, off the starting azimuth.
    EXPECT_NEAR(ctl->azimuth(), 348.8047 - 57.2958, 0.01);
    // The button comes up outside the square, and it is the capture that still brings the event to
    // the window. Without it the drag would never end.
    Release(-500, 600); // far outside the square
    EXPECT_FALSE(gl->HasCapture());
    EXPECT_EQ(gl->cursor().shape(), Qt::CrossCursor);
    const float after = ctl->azimuth();
    Move(50 + 100, 50);
    EXPECT_EQ(ctl->azimuth(), after) << "moves without the button orbit nothing";
}

TEST_F(WindowTest, FrameShowsTheBackColourInSquareAndMargin)
{
    Activate(300, 200, true);
    WaitForSquare(ctl);
    ASSERT_TRUE(ctl->gl_ready());
    EXPECT_EQ(ctl->gl_window()->size(), QSize(190, 190));
    ASSERT_EQ(put(u"BackColor", Variant::ui4(0x204080)), S_OK); // red 0x80, green 0x40, blue 0x20
    // Left of the scene the square shows the room's left wall, lit in the back colour.
    EXPECT_TRUE(ChannelsRunDown(FramePixel(ctl, 20, 95)));
    // The square starts at (55, 5), so (75, 100) in the control is (20, 95) in the square, the
    // pixel read from the frame above. Here it is read from the screen, which shows that the frame
    // was really presented. The wall is lit, so its exact colour is not compared; the margin's is.
    EXPECT_TRUE(ChannelsRunDown(ScreenPixel(*ctl->control_window(), QPoint(75, 100)))) << "the square";
    EXPECT_EQ(ScreenPixel(*ctl->control_window(), QPoint(20, 100)), QColor(0x80, 0x40, 0x20)) << "the margin";
    EXPECT_EQ(ScreenPixel(*ctl->control_window(), QPoint(0, 100)), QColor(0, 0, 0)) << "the border line";
    // A context left current would receive GL calls meant for another control or for the host on
    // the same thread.
    EXPECT_FALSE(gl::IsContextCurrent(ctl->gl_context()->native())) << "no context stays current after a frame";
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(WindowTest, ContextIsACompatibilityProfileWithDepthAndNoAlpha)
{
    Activate(300, 200, true);
    WaitForSquare(ctl);
    ASSERT_NE(ctl->gl_context(), nullptr);
    const gl::PixelFormatDescriptor d = ctl->gl_context()->Descriptor();
    EXPECT_TRUE(d.double_buffer);
    EXPECT_GE(d.colour_bits, 24);
    EXPECT_EQ(d.alpha_bits, 0);
    EXPECT_GE(d.depth_bits, 24);
    EXPECT_FALSE(d.needs_palette);
    EXPECT_EQ(ctl->gl_context()->native()->format().profile(), QSurfaceFormat::CompatibilityProfile);
    gl::CurrentContext current(*ctl->gl_context());
    ASSERT_TRUE(current);
    // In a core profile glBegin would leave an invalid-operation error behind. The error is asked
    // for after glEnd, because glGetError is itself not allowed between the two.
    glBegin(GL_LINES); // fixed-function calls are there
    glEnd();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowTest, TwoControlsDrawApartAndOneGoingLeavesTheOther)
{
    ComPtr<IKVO_SurfCtlV1> other;
    ASSERT_EQ(CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, other.put_void()), S_OK);
    auto* second = static_cast<CKVO_SurfCtlV1*>(other.get());
    Activate(200, 200, true);
    const Rect there{0, 0, 200, 200};
    QWidget other_host;
    other_host.resize(220, 220);
    ASSERT_EQ(other.as<IOleObject>()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &other_host, &there), S_OK);
    other_host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other_host));
    WaitForSquare(ctl);
    WaitForSquare(second);

    // Colours carry red in the low byte: 0x0000FF is red, channel 0, 0x00FF00 is green, channel 1,
    // and 0xFF0000 below is blue, channel 2.
    ASSERT_EQ(put(u"BackColor", Variant::ui4(0x0000FF)), S_OK);
    ASSERT_EQ(second->put_BackColor(0x00FF00), S_OK);
    EXPECT_TRUE(Leads(FramePixel(ctl, 20, 95), 0));
    EXPECT_TRUE(Leads(FramePixel(second, 20, 95), 1));

    ASSERT_EQ(control.as<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(ctl->control_window(), nullptr);
    EXPECT_EQ(ctl->gl_context(), nullptr);
    // A new colour is set after the first control has gone, so the checks need a newly drawn
    // frame; an old picture would still be green.
    ASSERT_EQ(second->put_BackColor(0xFF0000), S_OK);
    EXPECT_TRUE(Leads(FramePixel(second, 20, 95), 2)) << "the other control still draws";
    EXPECT_TRUE(Leads(ScreenPixel(*second->control_window(), QPoint(25, 100)), 2));
    // Released while other_host still exists; as a later local the host would otherwise be
    // destroyed first. second dangles from here on.
    other = nullptr; // the last reference takes the window with it
}

TEST_F(WindowTest, DestroyingOneWindowFreesOnlyThatControlsFontsAndTextures)
{
    ComPtr<IKVO_SurfCtlV1> other;
    ASSERT_EQ(CKVO_SurfCtlV1::CreateInstance(nullptr, IKVO_SurfCtlV1::iid, other.put_void()), S_OK);
    auto* second = static_cast<CKVO_SurfCtlV1*>(other.get());
    Activate(200, 200);
    const Rect there{0, 0, 200, 200};
    QWidget other_host;
    ASSERT_EQ(other.as<IOleObject>()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &other_host, &there), S_OK);
    // Each control makes its own in its own context.
    for (CKVO_SurfCtlV1* c : {ctl, second}) {
        ASSERT_TRUE(c->InitOpenGL());
        // Display lists and textures are made in whichever context is current, so each control's
        // own has to be current while its objects are created. The guard ends with the loop pass,
        // before the other control's turn.
        gl::CurrentContext current(*c->gl_context());
        ASSERT_TRUE(current);
        c->screen_outline_font() = CreateOutlineFont(*c->control_window(), "Arial", 0.4f, 0.2f, 1, true);
        c->screen_bitmap_font() = CreateBitmapFont(*c->control_window(), "Arial", 120, 120, 1, true);
        c->floor_texture() = CreateGLTexture();
        MakeCheckerTexture(c->floor_texture(), 0xFFFFFF, 0, 4);
        c->wall_texture() = CreateGLTexture();
        LoadTextureResource(c->wall_texture(), 202, 0xFFFFFF, false, StretchMode::ColorOnColor);
    }
    // The pointers are copied now because the control sets its own to null when its window goes.
    // They serve afterwards to ask whether the objects are still registered.
    CGLFont* gone[] = {ctl->screen_outline_font(), ctl->screen_bitmap_font()};
    CGLTexture* gone_textures[] = {ctl->floor_texture(), ctl->wall_texture()};
    // Clears the scene's flags, so finding them set after the deactivation shows that losing the
    // window asks for floor, wall and GL setup to be made anew.
    ctl->scene().clear();

    ASSERT_EQ(control.as<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
    for (CGLFont* f : gone)
        EXPECT_FALSE(IsRegisteredGLFont(f));
    for (CGLTexture* t : gone_textures)
        EXPECT_FALSE(IsRegisteredGLTexture(t));
    EXPECT_EQ(ctl->screen_outline_font(), nullptr) << "and forgotten";
    EXPECT_EQ(ctl->floor_texture(), nullptr);
    EXPECT_TRUE(ctl->scene().floor_texture && ctl->scene().wall_texture && ctl->scene().gl_setup);

    EXPECT_TRUE(IsRegisteredGLFont(second->screen_outline_font()));
    EXPECT_TRUE(IsRegisteredGLTexture(second->wall_texture()));
    // Separate contexts can give out the same list and texture numbers, so a deletion with the
    // wrong context current would hit the other control's objects. The second context has to be
    // current for these queries to look at its names.
    gl::CurrentContext current(*second->gl_context());
    ASSERT_TRUE(current);
    EXPECT_TRUE(glIsList(second->screen_outline_font()->m_nFirstList)) << "the other's labels stay";
    EXPECT_TRUE(glIsList(second->screen_bitmap_font()->m_nFirstList)) << "and its title";
    EXPECT_TRUE(glIsTexture(second->floor_texture()->m_nName));
    EXPECT_TRUE(glIsTexture(second->wall_texture()->m_nName));
}

TEST_F(WindowTest, FirstShowingInAFormInFrontDrawsTheRoomAndTakesTheMouse)
{
    // A host of forms in one work area, as a program keeps them: one shown
    // and hidden again, a white drawing, and a form that holds the control,
    // loaded hidden and brought in front later. Its first showing makes the
    // square's window, and with it every form gets a window of its own; the
    // drawing's comes last.
    QMdiArea area;
    area.setGeometry(100, 100, 900, 700);
    QMdiSubWindow* shown_before = area.addSubWindow(new QWidget);
    auto* drawing = new QWidget;
    drawing->setAutoFillBackground(true);
    drawing->setPalette(QPalette(Qt::white));
    QMdiSubWindow* behind = area.addSubWindow(drawing, Qt::FramelessWindowHint);
    behind->setGeometry(0, 0, 900, 700);
    auto* form = new QWidget;
    QMdiSubWindow* front = area.addSubWindow(form, Qt::FramelessWindowHint);
    front->setGeometry(200, 50, 420, 420);
    front->hide();
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    shown_before->hide();
    const Rect where{10, 10, 410, 410};
    // The control is activated while its form is hidden, so the square is first exposed when the
    // form is shown below.
    ASSERT_EQ(control.as<IOleObject>()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, form, &where), S_OK);
    ASSERT_EQ(put(u"TextColor", Variant::ui4(0x00FF00)), S_OK);

    // Set up before the form is shown, since the first frame could otherwise pass unseen. The
    // condition reads gl_window() anew at each call because the window may not exist yet.
    ShownFrame frame(ctl->control_window(), [&] { return ctl->gl_window() && ctl->gl_window()->isExposed(); });
    front->show();
    front->raise();
    area.setActiveSubWindow(front);
    ASSERT_TRUE(frame.wait()) << "the first showing draws a frame on the exposed square";

    // What the screen shows in the square is the room: walls lit in the back
    // colour and the title "Z = " in the text colour, not the white behind.
    const QRect square(Global(0, 0), ctl->gl_window()->size());
    // Window id 0 grabs the screen itself, so the picture holds what is visible there, including
    // anything drawn over the square or showing through it.
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, square.x(), square.y(), square.width(), square.height())
                             .toImage();
    int white = 0, title = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            white += p == qRgb(255, 255, 255);
            // Counts just the exact text colour. Pixels blended at the edges of letters do not
            // count, and ten full ones are already enough to tell that the title is there.
            title += p == qRgb(0, 255, 0);
        }
    // Less than one pixel in a hundred may be white: for a square of 390 pixels a side that is
    // fewer than 1521 of 152,100.
    EXPECT_LT(white, shown.width() * shown.height() / 100) << "the drawing behind shows through";
    EXPECT_GT(title, 10) << "the title stands in the room";
    const QColor wall = ScreenPixel(*ctl->control_window(), QPoint(30, 200));
    EXPECT_GT(wall.green(), wall.blue()) << "the left wall, lit in the light green back colour";

    // A press in the square reaches the square, and a drag orbits.
    const float azimuth = ctl->azimuth();
    EXPECT_EQ(Press(200, 200), ctl->gl_window()) << "the window system hands the press to the square";
    // 60 pixels against a scale of 0.4 * 390 = 156 turn the view by about 22 degrees, well clear
    // of rounding.
    Move(260, 200);
    Release(260, 200);
    EXPECT_NE(ctl->azimuth(), azimuth);
    EXPECT_TRUE(front->isVisible());
    ASSERT_EQ(control.as<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
}
