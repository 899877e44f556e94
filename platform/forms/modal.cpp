#include "platform/forms/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace forms {

namespace {

ModalShownHook modal_shown_hook = nullptr;

// Takes the keyboard once the window is really on the screen. A window shown
// again straight after it was hidden is not mapped yet when it first asks, so
// the request is lost, or the window system still counts it as the focused
// window while the widgets have already let it go; it asks again when exposed.
class ActivateWhenExposed : public QObject {
public:
    ActivateWhenExposed(QWindow* w, QWidget* widget) : QObject(w), window_(w), widget_(widget)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window_ && e->type() == QEvent::Expose && window_->isExposed()) {
            if (!window_->isActive())
                window_->requestActivate();
            else if (widget_ && QApplication::activeWindow() != widget_)
                QApplication::setActiveWindow(widget_);
            deleteLater();
        }
        return false;
    }

private:
    QWindow* window_;
    QPointer<QWidget> widget_;
};

// The window the program's others stand over: its largest plain top-level
// window on the screen. It stands for the window in front when none is active,
// as when a box has just gone and, with no window manager, nobody has handed
// the keyboard on yet.
QWidget* base_window(const QWidget* besides)
{
    QWidget* base = nullptr;
    qint64 base_area = -1;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == besides || !w->isVisible() || w->windowType() != Qt::Window || w->isModal())
            continue;
        const qint64 area = qint64(w->width()) * w->height();
        if (area > base_area) {
            base = w;
            base_area = area;
        }
    }
    return base;
}

// The most windows a chain of transient windows is followed through; the
// program never stacks more than a few.
constexpr std::size_t max_transient_chain = 64;

// Makes w the transient window of over. No ring of transient windows may
// come of it, nor stay among those beneath: the toolkit follows the chain
// without end in its check of which windows a modal blocks. The window over
// may stand over w already (a form that opened a modal, shown modal over it
// in turn), or the chain beneath may close on itself: the window whose link
// closes the ring lets go.
void stand_over(QWindow* w, QWindow* over)
{
    std::vector<QWindow*> chain;
    for (QWindow* p = over; p && chain.size() < max_transient_chain; p = p->transientParent()) {
        chain.push_back(p);
        QWindow* next = p->transientParent();
        if (next == w || std::find(chain.begin(), chain.end(), next) != chain.end()) {
            p->setTransientParent(nullptr);
            break;
        }
    }
    w->setTransientParent(over);
}

} // namespace

QWidget* modal_owner(QWidget* opener)
{
    if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible())
        return m;
    if (opener && opener->window()->isVisible())
        return opener->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return base_window(nullptr);
}

void hand_keyboard_on(QWidget* leaving, QWidget* before)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (modal == leaving || !modal->isVisible()))
        modal = nullptr;
    QWidget* to = before;
    if (to && (!to->isVisible() || (modal && to->window() != modal)))
        to = nullptr;
    if (!to)
        to = modal;
    if (!to)
        to = base_window(leaving);
    if (!to)
        return;
    if (QWindow* w = to->window()->windowHandle(); w && w->isVisible())
        w->requestActivate();
    if (to != to->window())
        to->setFocus(Qt::OtherFocusReason);
}

ModalShowing::ModalShowing(QWidget& window, QWidget* opener)
    : window_(&window), owner_(modal_owner(opener)), had_keyboard_(QGuiApplication::focusWindow())
{
    if (owner_ == &window)
        owner_ = nullptr;
    // Modal before it shows: a window made modal once it is up stays blocked
    // by the modal it was meant to stand over, and takes no input at all.
    window.setWindowModality(Qt::ApplicationModal);
    if (owner_ && window.isWindow()) {
        // The window manager keeps a transient window above the one it is for.
        window.winId();
        if (QWindow* w = window.windowHandle())
            stand_over(w, owner_->window()->windowHandle());
    }
    window.show();
    window.raise();
    window.activateWindow();
    if (QWindow* w = window.windowHandle())
        new ActivateWhenExposed(w, &window); // a child of the window, gone after its first exposure
}

ModalShowing::~ModalShowing()
{
    // Without a window manager nobody hands the keyboard on when the focused
    // window goes; the window now in front takes it back.
    QWidget* back = QApplication::activeModalWidget();
    if (back == window_.data() || (back && !back->isVisible()))
        back = nullptr;
    QWindow* to = back ? back->windowHandle() : nullptr;
    if (!to && had_keyboard_ && had_keyboard_->isVisible() &&
        had_keyboard_ != (window_ ? window_->windowHandle() : nullptr))
        to = had_keyboard_;
    if (!to && owner_ && owner_->isVisible())
        to = owner_->windowHandle();
    if (!to)
        if (QWidget* base = base_window(window_))
            to = base->windowHandle();
    if (to && to->isVisible())
        to->requestActivate();
}

void set_modal_shown_hook(ModalShownHook hook) { modal_shown_hook = hook; }

void report_modal_shown(QWidget* modal)
{
    if (modal_shown_hook)
        modal_shown_hook(modal);
}

int run_modal(QDialog& dialog, QWidget* opener)
{
    ModalShowing showing(dialog, opener);
    report_modal_shown(&dialog);
    if (!dialog.isVisible())
        return dialog.result();
    return dialog.exec();
}

} // namespace forms
