/*
 * Steps a bounded whole number from arrow clicks or keys and keeps a buddy control's text in line
 * with it. Clicks and keys meet in step(), which takes up the buddy's number, moves the value by
 * one increment, writes the text back and then runs on_change. The face widget knows nothing of
 * UpDown: it reports through two callbacks installed by the constructor, and it also serves as the
 * event filter on the buddy's widget. The value and bound setters neither write the buddy nor run
 * on_change.
 */
#include "platform/forms/up_down.h"

#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace forms {

QToolButton* make_arrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setObjectName(name);
    // A held button emits clicked again and again, so each repeat is one full step.
    b->setAutoRepeat(true);
    // Without this a click on an arrow could take the keyboard from the control that has it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

namespace {

// The face of a spin control: it takes the keyboard, from Tab or from a click
// on its buddy, and steps as its arrows do; while it has the keyboard its
// buddy shows the value highlighted, as an edited field shows its selection.
class SpinFace : public QWidget {
public:
    explicit SpinFace(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::function<void(int direction)> on_step;
    std::function<void(bool focused)> on_focus;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        int direction = 0;
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_PageUp)
            direction = +1;
        else if (e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown)
            direction = -1;
        // Keys with Ctrl, Alt or Meta go to the base class, so shortcuts on the arrow keys still
        // reach the parent; Shift does not count as a modifier here.
        if (!plain || direction == 0 || !on_step) {
            QWidget::keyPressEvent(e);
            return;
        }
        on_step(direction);
    }
    // A press on the buddy (the value a person sees) gives the spin the keyboard.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && watched != this && isEnabled())
            setFocus(Qt::MouseFocusReason);
        // False lets the press go on to the buddy, which still handles its own click.
        return false;
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        if (on_focus)
            on_focus(true);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        if (on_focus)
            on_focus(false);
    }
};

} // namespace

UpDown::UpDown(QWidget* parent, std::string name, int index) : Control(new SpinFace(parent), std::move(name), index)
{
    auto* face = static_cast<SpinFace*>(widget());
    face->on_step = [this](int direction) { step(direction); };
    face->on_focus = [this](bool focused) { show_focus(focused); };
    const QString base = widget()->objectName();
    up_ = make_arrow(widget(), Qt::UpArrow, base + QStringLiteral(".up"));
    down_ = make_arrow(widget(), Qt::DownArrow, base + QStringLiteral(".down"));
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    QObject::connect(up_, &QToolButton::clicked, up_, [this] { step_up(); });
    QObject::connect(down_, &QToolButton::clicked, down_, [this] { step_down(); });
}

// The bounds are sorted first because std::clamp is undefined when the low one exceeds the high
// one; with min_ 10 and max_ 0, 12 becomes 10.
int UpDown::clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void UpDown::set_min(int v)
{
    min_ = v;
    value_ = clamp(value_);
}
void UpDown::set_max(int v)
{
    max_ = v;
    value_ = clamp(value_);
}
void UpDown::set_increment(int v) { increment_ = v > 0 ? v : 1; }
void UpDown::set_value(int v) { value_ = clamp(v); }

void UpDown::set_buddy(Control* buddy)
{
    // The filter must come off the old buddy, or clicks there would still move the keyboard to
    // this spin.
    if (buddy_ && buddy_->widget())
        buddy_->widget()->removeEventFilter(widget());
    buddy_ = buddy;
    if (buddy_ && buddy_->widget())
        buddy_->widget()->installEventFilter(widget());
}

void UpDown::show_focus(bool focused)
{
    QWidget* b = buddy_ ? buddy_->widget() : nullptr;
    if (!b)
        return;
    b->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Window);
    b->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
}

void UpDown::step(int direction)
{
    if (buddy_) {
        // A number too large for the spin leaves it where it was.
        try {
            const double shown = runtime::leading_number(buddy_->text());
            // The limit keeps the cast inside the range of int, which ends at 2147483647.
            if (std::isfinite(shown) && std::fabs(shown) < 2e9)
                value_ = clamp(static_cast<int>(runtime::round_half_even(shown)));
        } catch (const runtime::RuntimeError&) {
        }
    }
    // Taken after the buddy's number is adopted, so on_change runs only if the step itself moves
    // the value. With 7 adopted, increment 5 and max 10, a step up gives 12, limited to 10, and
    // on_change runs; from 10 it does not.
    const int before = value_;
    value_ = clamp(value_ + direction * increment_);
    if (buddy_)
        buddy_->set_text(std::to_string(value_));
    if (value_ != before && on_change)
        on_change();
}

} // namespace forms
