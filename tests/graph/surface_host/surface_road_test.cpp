// The surface road as a person takes it, read from the screen: the first tick
// shows the control's empty room and its square takes the mouse; the title
// stays through every button of the surface form and a change of the axes'
// colour; a number typed with an exponent draws as that number.
#include "surface_host_fixture.h"

#include "graph/surface_host/surface_control.h"
#include "graph/surface_host/surface_host.h"
#include "platform/forms/check_box.h"
#include "support/responder.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/toolbar.h"
#include "support/shown_frame.h"
#include "support/window_system_mouse.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

using forms::Responder;

namespace {

class SurfaceRoad : public SurfaceHostTest {
protected:
    // What the screen shows of the control's place on the surface form.
    QImage shown()
    {
        QWidget* w = surface_form->KVOS1.control_window();
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    }
    static int count(const QImage& image, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    // The square's window when the window system shows it, or null.
    QWindow* exposed_square()
    {
        QWidget* w = surface_form->KVOS1.control_window();
        if (!w->window()->windowHandle())
            return nullptr;
        for (QWindow* child : w->window()->windowHandle()->findChildren<QWindow*>())
            if (child->surfaceType() == QSurface::OpenGLSurface && child->isExposed())
                return child;
        return nullptr;
    }
    // The square's window, once the window system shows it.
    QWindow* square()
    {
        QWindow* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = exposed_square()) != nullptr; });
        return found;
    }
    // The function typed into the z = f(x,y) box and the plot button
    // pressed, as a person does; what the square then shows.
    QImage plotted(const char* function)
    {
        Responder::type(entry->Text1[0]->widget(), "", function);
        for (int i = 1; i <= main_window->Toolbar1().button_count(); ++i)
            if (forms::ToolbarButton* b = main_window->Toolbar1().button(i); b->key() == "plot")
                Responder::click(b->button(), "");
        return shown();
    }
    static int differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
};

constexpr QRgb green = qRgb(0, 255, 0);

} // namespace

TEST_F(SurfaceRoad, FirstTickShowsTheEmptyRoomAndTheSquareTakesTheMouse)
{
    entry->TabStrip1->select(1);
    ASSERT_EQ(surface_control::put(u"TextColor", com::Variant::ui4(0x00FF00)), com::S_OK);
    ShownFrame frame(surface_form->KVOS1.control_window(), [&] { return exposed_square() != nullptr; });
    Responder::click(entry->Check1[0]->box(), "");
    ASSERT_EQ(entry->Check1[0]->value(), 1);
    ASSERT_TRUE(surface_form->is_shown());
    QWindow* gl = square();
    ASSERT_NE(gl, nullptr);
    ASSERT_TRUE(frame.wait()) << "the first tick draws a frame on the exposed square";

    // The square shows the room with the title "Z = ", not the white drawing
    // or the entry frame that lie beneath the surface form.
    const QImage first = shown();
    EXPECT_GT(count(first, green), 10) << "the title of an empty caption";
    EXPECT_LT(count(first, qRgb(255, 255, 255)), first.width() * first.height() / 100) << "what lies beneath";

    // A press in the square goes to the square, and a drag turns the view.
    QWidget* w = surface_form->KVOS1.control_window();
    WindowSystemMouse mouse;
    const QPoint centre = w->mapToGlobal(w->rect().center());
    EXPECT_EQ(mouse.press(centre), gl) << "the window system hands the press to the square";
    mouse.move(centre + QPoint(60, 20));
    mouse.release(centre + QPoint(60, 20));
    EXPECT_NE(shown(), first) << "the drag orbits the camera";
    EXPECT_TRUE(surface_form->is_shown()) << "and nothing beneath hid the form";
    EXPECT_TRUE(entry->is_shown());
}

TEST_F(SurfaceRoad, TitleStaysThroughEveryButtonAndTheAxesColour)
{
    entry->TabStrip1->select(1);
    ASSERT_EQ(surface_control::put(u"TextColor", com::Variant::ui4(0x00FF00)), com::S_OK);
    Responder::click(entry->Check1[0]->box(), "");
    ASSERT_NE(square(), nullptr);
    entry->Text1[0]->set_text("z = sin(x)*cos(y)");
    send_function_to_control(0);
    const int title = count(shown(), green);
    ASSERT_GT(title, 50) << "Z = sin(x)*cos(y)";
    for (const char* button :
         {"btnZoomIn", "btnZoomOut", "btnMinusX", "btnPlusX", "btnMinusY", "btnPlusY", "btnZoomIn", "btnReset"}) {
        Responder::click(surface_form, button);
        EXPECT_EQ(count(shown(), green), title) << "the title after " << button;
    }
    ASSERT_EQ(surface_control::put(u"AxisColor", com::Variant::ui4(0xFF0000)), com::S_OK);
    EXPECT_EQ(count(shown(), green), title) << "the title after the axes colour";
}

// The control's e is the constant and its exponent the upper-case E: typed
// either way, 1E9 reaches it as the number, so z = x*y/1E9 is the flat plane
// that z = 0*x*y draws (not 24.5*x*y), under the title of what was typed.
TEST_F(SurfaceRoad, ANumberWithAnExponentDrawsAsThatNumber)
{
    entry->TabStrip1->select(1);
    Responder::click(entry->Check1[0]->box(), "");
    ASSERT_NE(square(), nullptr);
    // The title in the background's colour: only the surface tells.
    ASSERT_EQ(surface_control::put(u"TextColor",
                                   com::Variant::ui4(static_cast<std::uint32_t>(number_property(u"BackColor")))),
              com::S_OK);
    const QImage flat = plotted("z = 0*x*y");
    ASSERT_EQ(text_property(u"Caption"), " 0*x*y");
    for (const char* typed : {"z = x*y/1E9", "z = x*y/1e9"}) {
        const QImage seen = plotted(typed);
        EXPECT_EQ(text_property(u"Caption"), " x*y/1E9") << typed;
        EXPECT_LT(differing(seen, flat), seen.width() * seen.height() / 100) << typed << " draws the flat plane";
    }
    const QImage room = plotted("z = ");
    const QImage huge = plotted("z = 1e999*x");
    EXPECT_EQ(text_property(u"Caption"), " 1E999*x");
    // A number beyond the control's range makes no point defined: the room
    // stays empty rather than showing some other surface.
    EXPECT_LT(differing(huge, room), huge.width() * huge.height() / 100) << "1e999 draws no surface";
}
