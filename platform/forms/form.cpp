#include "platform/forms/form.h"

#include "platform/forms/child_modality.h"
#include "platform/forms/colour.h"
#include "platform/forms/modal.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace forms {

Form::Form(std::string name, QWidget* parent)
    : QWidget(parent, parent ? Qt::Window : Qt::Widget), name_(std::move(name))
{
    setObjectName(QString::fromStdString(name_));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() = default;

void Form::set_mdi_area(QMdiArea* area, bool scrolls)
{
    if (!area || frame_)
        return;
    if (scrolls) {
        // The scroll area holds the form without owning its life: the form's
        // owner ends it, and it leaves the scroll area as it goes.
        scroller_ = new QScrollArea();
        scroller_->setObjectName(QString::fromStdString(name_ + "_scroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidgetResizable(false);
        // The keyboard belongs to the form's controls: the area never takes
        // it, nor the keys they leave (arrows, page keys), which would scroll
        // the form away under the person; Tab still scrolls a control into view.
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->installEventFilter(this);
        scroller_->setWidget(this);
        frame_ = area->addSubWindow(scroller_);
        area->viewport()->installEventFilter(this);
        // Controls may reach past the form's own size; the scrolled extent takes them in.
        installEventFilter(this);
        for (QObject* child : children())
            if (child->isWidgetType())
                child->installEventFilter(this);
    } else {
        frame_ = area->addSubWindow(this);
    }
    frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    // The child window's own close button closes the frame; a scrolling
    // form's frame holds the scroll area, so the form hears of it here.
    frame_->installEventFilter(this);
    apply_geometry();
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == frame_ && e->type() == QEvent::Close) {
        close_requested(static_cast<QCloseEvent*>(e));
        return true;
    }
    if (watched == scroller_ && e->type() == QEvent::KeyPress) {
        e->accept();
        return true;
    }
    if (scroller_ && frame_ && frame_->mdiArea()) {
        // The area's size bounds a scrolling child window: follow it.
        if (watched == frame_->mdiArea()->viewport() && e->type() == QEvent::Resize)
            apply_geometry();
        else if (watched == this && e->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (watched != this && watched->parent() == this &&
                   (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                    e->type() == QEvent::Hide))
            fit_scrolled_extent();
    }
    return QWidget::eventFilter(watched, e);
}

void Form::fit_scrolled_extent()
{
    QSize extent(to_pixels(width_), to_pixels(height_));
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !w->isHidden())
            extent = extent.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
    if (size() != extent)
        resize(extent);
}

QWidget* Form::window_widget() const { return frame_ ? static_cast<QWidget*>(frame_.data()) : const_cast<Form*>(this); }

void Form::apply_geometry()
{
    QWidget* w = window_widget();
    if (scroller_ && frame_ && frame_->mdiArea()) {
        // The form keeps its whole size; its window fits in what the area
        // shows from the window's place on, and scrolls the rest into view.
        const QPoint at(to_pixels(left_), to_pixels(top_));
        if (width_ > 0 && height_ > 0) {
            fit_scrolled_extent();
            const QSize room = frame_->mdiArea()->viewport()->size() - QSize(std::max(0, at.x()), std::max(0, at.y()));
            const QSize decoration = frame_->size() - scroller_->size();
            const QSize whole = QSize(to_pixels(width_), to_pixels(height_)) + decoration;
            frame_->resize(std::max(std::min(whole.width(), room.width()), 160),
                           std::max(std::min(whole.height(), room.height()), 120));
        }
        frame_->move(at);
        return;
    }
    if (width_ > 0 && height_ > 0)
        w->resize(to_pixels(width_), to_pixels(height_));
    w->move(to_pixels(left_), to_pixels(top_));
}

void Form::set_left(std::int32_t twips)
{
    left_ = twips;
    apply_geometry();
}
void Form::set_top(std::int32_t twips)
{
    top_ = twips;
    apply_geometry();
}
void Form::set_width(std::int32_t twips)
{
    width_ = twips;
    apply_geometry();
}
void Form::set_height(std::int32_t twips)
{
    height_ = twips;
    apply_geometry();
}

std::string Form::caption() const { return windowTitle().toStdString(); }
void Form::set_caption(std::string_view c)
{
    setWindowTitle(QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())));
}

void Form::set_back_colour(std::int32_t packed)
{
    back_colour_ = packed;
    QPalette p = palette();
    p.setColor(QPalette::Window, to_qcolor(packed));
    setPalette(p);
    setAutoFillBackground(true);
}

void Form::set_icon(const QIcon& icon) { window_widget()->setWindowIcon(icon); }

void Form::set_borderless()
{
    if (frame_)
        frame_->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
}

bool Form::holds(const QWidget* w) const
{
    const QWidget* own = window_widget();
    return w && (w == own || own->isAncestorOf(w));
}

void Form::show_form()
{
    if (!is_shown())
        if (QWidget* f = QApplication::focusWidget(); !holds(f))
            keyboard_before_ = f;
    window_widget()->show();
    show();
}

void Form::hide_form()
{
    const bool had_keyboard = holds(QApplication::focusWidget());
    if (frame_)
        frame_->hide();
    hide();
    // The keyboard goes back to where it was when the form came; a form of
    // its own shown modally leaves that to its showing.
    if (had_keyboard && (frame_ || !loop_))
        hand_keyboard_on(this, keyboard_before_);
}

bool Form::is_shown() const { return window_widget()->isVisible(); }

void Form::bring_to_front()
{
    show_form();
    window_widget()->raise();
    window_widget()->activateWindow();
    if (frame_ && frame_->mdiArea())
        frame_->mdiArea()->setActiveSubWindow(frame_);
}

void Form::show_modal()
{
    if (loop_)
        return;
    QEventLoop loop;
    {
        // A modal form inside the main window's area stands in front of it
        // already and leaves the rest of the program without input; a form
        // of its own stands in front of the window in front.
        std::optional<ModalShowing> showing;
        std::optional<ChildModality> child_modality;
        if (frame_) {
            bring_to_front();
            child_modality.emplace(*frame_);
        } else {
            showing.emplace(*this, nullptr);
        }
        loop_ = &loop;
        report_modal_shown(this);
        if (isVisible())
            loop.exec();
        loop_ = nullptr;
    }
    setWindowModality(Qt::NonModal);
}

void Form::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (loop_)
        loop_->quit();
}

void Form::closeEvent(QCloseEvent* e) { close_requested(e); }

void Form::close_requested(QCloseEvent* e)
{
    e->ignore();
    if (keeps_open_)
        return;
    on_close_button();
    hide_form();
}

Control* Form::control(std::string_view name, int index) const
{
    for (const auto& c : controls_)
        if (c->name() == name && c->index() == index)
            return c.get();
    return nullptr;
}

} // namespace forms
