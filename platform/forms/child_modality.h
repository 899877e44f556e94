// Modality for a child window of the main window's work area. The toolkit
// makes only windows of their own modal, so while such a form is shown
// modally this stands in: input from the window system that is meant for
// the rest of the program (the toolbar, other child windows, other windows)
// goes nowhere, as it would while a modal window is up; the form itself, and
// any modal or pop-up window shown over it, take input as usual.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace forms {

class ChildModality : public QObject {
public:
    // frame: the child window that stays live, inside its top-level window.
    explicit ChildModality(QWidget& frame);
    ~ChildModality() override;
    ChildModality(const ChildModality&) = delete;
    ChildModality& operator=(const ChildModality&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool takes_input(QWindow* window, QEvent* e);
    bool inside_frame(const QWidget* w) const;

    QPointer<QWidget> frame_;
    bool pressed_inside_ = false;
};

} // namespace forms
