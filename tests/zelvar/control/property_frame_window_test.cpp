// The control's square on the screen around its property frame: a host that
// offers the control's pages opens the frame as a person does, closes it each
// way, and the square still shows what the control draws.
#include "library_pages.h"
#include "window_fixture.h"

#include "support/responder.h"

#include <QPushButton>

#include <functional>

using namespace com;
using forms::Responder;

namespace {

// The pixels of the text colour's green, in which the control writes its
// title across the square's top.
int Green(const QImage& shown)
{
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            n += shown.pixel(x, y) == qRgb(0, 255, 0);
    return n;
}

// How the frame is closed.
enum class Closing { ok, cancel, escape };

// Which widget of the host owns the frame, and whether the control's site
// has a window of its own before the control first draws.
struct HostCase {
    const char* name;
    int owner; // 0 the form, 1 the site, 2 the control's window
    bool native_site;
};

// A small host of the control: a form with the control's site and a button
// that opens the control's property pages.
class PropertyFrameWindowTest : public ControlTest, public ::testing::WithParamInterface<HostCase> {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form.setGeometry(200, 150, 460, 300);
        site = new QWidget(&form);
        site->setGeometry(10, 10, 260, 260);
        auto* button = new QPushButton(QStringLiteral("Properties..."), &form);
        button->setObjectName(QStringLiteral("properties"));
        button->setGeometry(300, 20, 140, 30);
        QObject::connect(button, &QPushButton::clicked, &form, [this] {
            QWidget* owners[] = {&form, site, ctl->control_window()};
            shown = show_object_pages(owners[GetParam().owner], u"KVO_SurfCtlV1", control.get(), LibraryPages());
        });
        if (GetParam().native_site)
            site->winId();
        const Rect where{0, 0, 260, 260};
        ASSERT_EQ(control.as<IOleObject>()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, &where), S_OK);
        ASSERT_EQ(put(u"Caption", Variant::string(u"x*y/4")), S_OK);
        ASSERT_EQ(put(u"TextColor", Variant::ui4(0x00FF00)), S_OK);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        WaitForSquare(ctl);
    }

    // Whether the screen shows the control's last frame in its square and
    // hands a press there to the square: nothing stands over it.
    bool SquareShowsTheControl()
    {
        ctl->control_window()->repaint();
        const QImage drawn = SquareFrame(ctl).mirrored().convertToFormat(QImage::Format_RGB32);
        const QImage shown = ScreenSquare(ctl).convertToFormat(QImage::Format_RGB32);
        if (drawn.size() != shown.size())
            return false;
        int differ = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differ += drawn.pixel(x, y) != shown.pixel(x, y);
        const QPoint middle = ctl->gl_window()->mapToGlobal(QPoint(drawn.width() / 2, drawn.height() / 2));
        return differ < drawn.width() * drawn.height() / 100 && WindowAt(middle) == ctl->gl_window();
    }
    void ExpectSquareShowsTheControl()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return SquareShowsTheControl(); }, 2000));
        EXPECT_GT(Green(ScreenSquare(ctl)), 10) << "the title in the text colour";
    }

    // Opens the frame with a click on the host's button, runs script in it
    // and closes it the given way.
    void OpenAndClose(Closing how, std::function<void(QWidget* frame)> script = {})
    {
        QWidget* button = form.findChild<QWidget*>(QStringLiteral("properties"));
        const QPoint at = button->mapToGlobal(button->rect().center());
        Responder::push([&](QWidget* frame) {
            // Away from the square, so that what the screen shows of it is the control's.
            frame->window()->move(700, 150);
            QCoreApplication::processEvents();
            if (script)
                script(frame);
            switch (how) {
            case Closing::ok: Responder::click(frame, "ok"); break;
            case Closing::cancel: Responder::click(frame, "cancel"); break;
            case Closing::escape: Responder::press(Qt::Key_Escape); break;
            }
        });
        shown = E_FAIL;
        mouse.press(at);
        mouse.release(at);
        EXPECT_EQ(shown, S_OK);
        EXPECT_EQ(Responder::pending(), 0u);
        EXPECT_TRUE(Responder::refusals().empty());
        Responder::clear();
    }

    QWidget form;
    QWidget* site = nullptr;
    HRESULT shown = E_FAIL;
    WindowSystemMouse mouse;
};

TEST_P(PropertyFrameWindowTest, SquareDrawsAfterTheFrameClosesEachWay)
{
    ExpectSquareShowsTheControl();
    for (Closing how : {Closing::cancel, Closing::escape, Closing::ok}) {
        SCOPED_TRACE(how == Closing::cancel ? "Cancel" : how == Closing::escape ? "Escape" : "OK");
        OpenAndClose(how);
        ExpectSquareShowsTheControl();
    }
    // A drag still orbits: the press reaches the square.
    const float azimuth = ctl->azimuth();
    const QPoint middle = ctl->gl_window()->mapToGlobal(QPoint(125, 125));
    EXPECT_EQ(mouse.press(middle), ctl->gl_window());
    mouse.move(middle + QPoint(60, 0));
    mouse.release(middle + QPoint(60, 0));
    EXPECT_NE(ctl->azimuth(), azimuth);
    ExpectSquareShowsTheControl();
}

TEST_P(PropertyFrameWindowTest, ChangeMadeInThePagesIsDrawnAtOnce)
{
    ExpectSquareShowsTheControl();
    const QImage before = ScreenSquare(ctl);
    OpenAndClose(Closing::ok, [](QWidget* frame) { Responder::type(frame, "201", "x+y"); });
    EXPECT_EQ(std::u16string(bstr_view(get(u"Caption").bstrVal)), u"x+y");
    ExpectSquareShowsTheControl();
    EXPECT_NE(ScreenSquare(ctl), before) << "the new surface and its title";
}

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Hosts, PropertyFrameWindowTest,
                         ::testing::Values(HostCase{"owned_by_the_form", 0, false},
                                           HostCase{"owned_by_the_site", 1, false},
                                           HostCase{"owned_by_the_control", 2, false},
                                           HostCase{"native_site", 0, true}),
                         [](const ::testing::TestParamInfo<HostCase>& info) { return info.param.name; });

} // namespace
