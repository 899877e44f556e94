// A form: a window with controls, placed and sized in twips, shown plainly,
// as a child of the main window's MDI area, or modally with a nested event loop.
#pragma once

#include "platform/forms/control.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;
class QMdiArea;

#include <QMdiSubWindow>
#include <QScrollArea>

namespace forms {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(std::string name, QWidget* parent = nullptr);
    ~Form() override;

    const std::string& name() const { return name_; }

    // Makes the form a child window of the main window's MDI area. A form that
    // scrolls keeps its whole size inside a child window no larger than the
    // area, with scroll bars that bring every part of it into view.
    void set_mdi_area(QMdiArea* area, bool scrolls = false);
    QScrollArea* scroller() const { return scroller_; }
    QMdiSubWindow* mdi_frame() const { return frame_; }
    // A child window without border or caption bar.
    void set_borderless();
    // A form that lives for the whole run: its window's close button (and
    // every other way of closing the window) leaves it as it is, while
    // minimising and restoring go on as usual.
    void set_keeps_open(bool keeps) { keeps_open_ = keeps; }

    // Outer geometry in twips (relative to the MDI area or the screen).
    std::int32_t left() const { return left_; }
    std::int32_t top() const { return top_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    void set_left(std::int32_t twips);
    void set_top(std::int32_t twips);
    void set_width(std::int32_t twips);
    void set_height(std::int32_t twips);

    std::string caption() const;
    void set_caption(std::string_view c);
    void set_back_colour(std::int32_t packed);
    std::int32_t back_colour() const { return back_colour_; }
    void set_icon(const QIcon& icon);

    void show_form();
    void hide_form();
    bool is_shown() const;
    void bring_to_front();
    // Shows the form modally and returns when it is hidden again.
    void show_modal();
    bool showing_modal() const { return loop_ != nullptr; }

    // Controls the form owns; the widget's parent is the given container (the
    // form itself by default).
    template <class C, class... Args>
    C& add(Args&&... args)
    {
        auto c = std::make_unique<C>(std::forward<Args>(args)...);
        C& ref = *c;
        controls_.push_back(std::move(c));
        return ref;
    }
    // The control of that name and array index, or nullptr.
    Control* control(std::string_view name, int index = -1) const;

protected:
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The window's own close button; the default hides the form.
    virtual void on_close_button() {}

private:
    void apply_geometry();
    void close_requested(QCloseEvent* e);
    void fit_scrolled_extent();
    QWidget* window_widget() const;
    bool holds(const QWidget* w) const;

    std::string name_;
    QPointer<QMdiSubWindow> frame_;
    QPointer<QScrollArea> scroller_;
    QEventLoop* loop_ = nullptr;
    // Where the keyboard was when the form came up, for it to go back to.
    QPointer<QWidget> keyboard_before_;
    bool keeps_open_ = false;
    std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::int32_t back_colour_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
};

} // namespace forms
