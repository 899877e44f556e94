// Waits for a frame of a GL square to be on the screen before a test reads the
// screen: the widget that draws the square paints while the square's window
// is exposed (that paint renders and swaps the frame), and one round trip to
// the X server after it, so every request of the swap has been carried out.
#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <utility>

// Watches from construction on, so that a paint that follows the showing at
// once is not missed.
class ShownFrame final : public QObject {
public:
    // `exposed` says whether the square's window is exposed at this moment.
    ShownFrame(QWidget* painter, std::function<bool()> exposed) : painter_(painter), exposed_(std::move(exposed))
    {
        painter_->installEventFilter(this);
    }
    ~ShownFrame() override
    {
        if (painter_)
            painter_->removeEventFilter(this);
    }
    ShownFrame(const ShownFrame&) = delete;
    ShownFrame& operator=(const ShownFrame&) = delete;

    // True once a frame drawn on the exposed square has reached the screen;
    // false when none was drawn within the wait of QTest::qWaitFor.
    bool wait()
    {
        if (!QTest::qWaitFor([&] { return frames_ > 0; }))
            return false;
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* c = x11->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        return true;
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the paint before it runs; the wait looks only
        // between events, after the paint has drawn and swapped.
        if (watched == painter_ && event->type() == QEvent::Paint && exposed_())
            ++frames_;
        return false;
    }

    QPointer<QWidget> painter_;
    std::function<bool()> exposed_;
    int frames_ = 0;
};
