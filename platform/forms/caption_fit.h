// Keeps a caption whole inside its control: a label wraps its words where its
// height has room for the lines, and a caption that still does not fit on its
// width is set condensed (the font's size stays what was asked for).
#pragma once

#include <QObject>

class QWidget;

namespace forms {

class CaptionFit : public QObject {
public:
    // Watches the widget (a QLabel or a check box) for size and font changes.
    explicit CaptionFit(QWidget* widget);
    // Fits the caption as it now stands.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* widget_;
    bool fitting_ = false;
};

} // namespace forms
