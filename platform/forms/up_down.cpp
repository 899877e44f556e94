#include "platform/forms/up_down.h"

#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace forms {

QToolButton* make_arrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setObjectName(name);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

UpDown::UpDown(QWidget* parent, std::string name, int index) : Control(new QWidget(parent), std::move(name), index)
{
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

int UpDown::clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void UpDown::set_min(int v) { min_ = v; value_ = clamp(value_); }
void UpDown::set_max(int v) { max_ = v; value_ = clamp(value_); }
void UpDown::set_increment(int v) { increment_ = v > 0 ? v : 1; }
void UpDown::set_value(int v) { value_ = clamp(v); }

void UpDown::step(int direction)
{
    if (buddy_) {
        // A number too large for the spin leaves it where it was.
        try {
            const double shown = runtime::leading_number(buddy_->text());
            if (std::isfinite(shown) && std::fabs(shown) < 2e9)
                value_ = clamp(static_cast<int>(runtime::round_half_even(shown)));
        } catch (const runtime::RuntimeError&) {
        }
    }
    const int before = value_;
    value_ = clamp(value_ + direction * increment_);
    if (buddy_)
        buddy_->set_text(std::to_string(value_));
    if (value_ != before && on_change)
        on_change();
}

} // namespace forms
