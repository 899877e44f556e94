// A check box whose text wraps over several lines beside its box, as the
// property pages' long check boxes need.
#pragma once

#include <QCheckBox>

class MultiLineCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
