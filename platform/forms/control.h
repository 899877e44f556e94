// The common base of every control on a form: name, index in its control
// array, position and size in twips, visibility, enabled state, text, value,
// font and colours, so code can set any slot of a registry the same way.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace forms {

class Control {
public:
    // name is the control's name ("Command1"); index its place in a control
    // array, or -1 for a control that is not in one.
    Control(QWidget* widget, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return widget_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }

    // Geometry in twips, relative to the container.
    std::int32_t left() const { return left_; }
    std::int32_t top() const { return top_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    void set_left(std::int32_t twips);
    void set_top(std::int32_t twips);
    void set_width(std::int32_t twips);
    void set_height(std::int32_t twips);
    void move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    // The control's own visibility (true even while its container is hidden).
    bool visible() const { return visible_; }
    void set_visible(bool v);
    bool enabled() const;
    void set_enabled(bool e);

    virtual std::string text() const;
    virtual void set_text(std::string_view t);
    virtual int value() const { return 0; }
    virtual void set_value(int) {}

    // The font name as the font system reports it back: the name written when
    // that face (or a metric stand-in for it) is installed, else the face used instead.
    std::string font_name() const;
    void set_font_name(std::string_view name);
    double font_size() const;
    void set_font_size(double points);
    void set_font_bold(bool b);
    void set_font_italic(bool i);

    std::int32_t fore_colour() const { return fore_colour_; }
    std::int32_t back_colour() const { return back_colour_; }
    virtual void set_fore_colour(std::int32_t packed);
    virtual void set_back_colour(std::int32_t packed);

    std::string tooltip() const;
    void set_tooltip(std::string_view t);
    void set_focus();

protected:
    void apply_geometry();
    // Called after the control's place or size changed (also while hidden).
    virtual void geometry_changed() {}

private:
    QPointer<QWidget> widget_;
    std::string name_;
    int index_;
    std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    std::int32_t fore_colour_ = 0;
    std::int32_t back_colour_ = 0xFFFFFF;
};

// The object name a control's widget carries: "Command1" or "Command1(4)".
std::string control_object_name(std::string_view name, int index);

} // namespace forms
