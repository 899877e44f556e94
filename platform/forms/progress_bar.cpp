#include "platform/forms/progress_bar.h"

#include <QProgressBar>

#include <algorithm>
#include <cstdlib>

namespace forms {

namespace {
constexpr qint64 frame_ms = 16;
}

ProgressBar::ProgressBar(QWidget* parent, std::string name, int index)
    : Control(new QProgressBar(parent), std::move(name), index)
{
    bar_ = static_cast<QProgressBar*>(widget());
    bar_->setTextVisible(false);
    bar_->setRange(min_, max_);
    bar_->setValue(value_);
}

void ProgressBar::set_max(int m)
{
    max_ = m;
    if (min_ > max_)
        min_ = max_;
    value_ = std::clamp(value_, min_, max_);
    bar_->setRange(min_, max_);
    refresh();
}

void ProgressBar::set_min(int m)
{
    min_ = m;
    if (max_ < min_)
        max_ = min_;
    value_ = std::clamp(value_, min_, max_);
    bar_->setRange(min_, max_);
    refresh();
}

void ProgressBar::set_value(int v)
{
    v = std::clamp(v, min_, max_);
    if (v == value_)
        return;
    value_ = v;
    // A plot sets a value per point. The bar shows its ends at once, and any
    // other value at screen rate once it moves the bar by a pixel; so it never
    // stops short and never slows the plot (reading the clock per point would).
    if (v == max_ || v == min_) {
        refresh();
        return;
    }
    // The clock is read once per pixel the value moves, not once per value.
    const long long moved = std::abs(static_cast<long long>(v) - clock_value_);
    const long long span = std::max(1LL, static_cast<long long>(max_) - min_);
    if (moved * std::max(1, bar_->width()) < span)
        return;
    clock_value_ = v;
    if (!since_paint_.isValid() || since_paint_.elapsed() >= frame_ms)
        refresh();
}

int ProgressBar::shown_value() const { return bar_->value(); }

void ProgressBar::refresh()
{
    // Painted now: the plot holds the event loop until it ends. A new value
    // that moves the bar is painted by the bar itself as it takes it; only an
    // unchanged value needs the paint asked for.
    const int shown = bar_->value();
    bar_->setValue(value_);
    clock_value_ = value_;
    if (bar_->isVisible() && bar_->value() == shown)
        bar_->repaint();
    since_paint_.start();
}

} // namespace forms
