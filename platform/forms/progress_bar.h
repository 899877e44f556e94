// The progress bar: a maximum and a value; a new value shows at once, without
// running the event loop, but repaints at most at screen rate.
#pragma once

#include "platform/forms/control.h"

#include <QElapsedTimer>

class QProgressBar;

namespace forms {

class ProgressBar : public Control {
public:
    ProgressBar(QWidget* parent, std::string name, int index = -1);

    int max() const { return max_; }
    void set_max(int m);
    int min() const { return min_; }
    void set_min(int m);
    int value() const override { return value_; }
    // A value beyond the limits is held at the nearest limit.
    void set_value(int v) override;
    // The value the bar shows right now (it may lag value() by one screen frame).
    int shown_value() const;
    // Shows the last value at once.
    void refresh();

private:
    QProgressBar* bar_;
    int min_ = 0, max_ = 100, value_ = 0;
    // The value at the last look at the clock (or the last paint).
    int clock_value_ = 0;
    QElapsedTimer since_paint_;
};

} // namespace forms
