/*
 * Joins a named form control to the Qt widget that shows it. Geometry, visibility and colours are
 * kept here as the caller wrote them and then pushed to the widget, while text, enabled state,
 * font size and tooltip are read back from the widget itself. Position and size changes run
 * through apply_geometry, which ends in the geometry_changed hook for derived controls. The widget
 * is held by a QPointer that turns null when Qt destroys it, so the methods test it before use.
 */
#include "platform/forms/control.h"

#include "platform/forms/colour.h"
#include "platform/forms/fonts.h"
#include "platform/forms/twips.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace forms {

// An index of 0 is a real array place and gives "Command1(0)"; a negative index gives the bare
// name.
std::string control_object_name(std::string_view name, int index)
{
    std::string n(name);
    if (index >= 0) {
        n += '(';
        n += std::to_string(index);
        n += ')';
    }
    return n;
}

Control::Control(QWidget* widget, std::string name, int index) : widget_(widget), name_(std::move(name)), index_(index)
{
    if (widget_) {
        widget_->setObjectName(QString::fromStdString(control_object_name(name_, index_)));
        // Only the size is taken over from the widget; left and top stay 0 until they are set.
        width_ = to_twips(widget_->width());
        height_ = to_twips(widget_->height());
        widget_->setProperty("font_face", widget_->font().family());
    }
}

Control::~Control() = default;

// The twips fields are the master values: the rounding to pixels is not written back, so repeated
// moves do not drift. The hook runs even when the widget is gone.
void Control::apply_geometry()
{
    if (widget_)
        widget_->setGeometry(to_pixels(left_), to_pixels(top_), to_pixels(width_), to_pixels(height_));
    geometry_changed();
}

void Control::set_left(std::int32_t twips)
{
    left_ = twips;
    apply_geometry();
}
void Control::set_top(std::int32_t twips)
{
    top_ = twips;
    apply_geometry();
}
void Control::set_width(std::int32_t twips)
{
    width_ = twips;
    apply_geometry();
}
void Control::set_height(std::int32_t twips)
{
    height_ = twips;
    apply_geometry();
}

// Stores all four values before applying them, so geometry_changed runs once and does not see a
// half-moved control.
void Control::move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    apply_geometry();
}

void Control::set_visible(bool v)
{
    // Kept as a field because QWidget::isVisible is false while a parent is hidden.
    visible_ = v;
    if (widget_)
        widget_->setVisible(v);
}

// Qt also reports a widget as disabled while its parent is disabled.
bool Control::enabled() const { return widget_ && widget_->isEnabled(); }
void Control::set_enabled(bool e)
{
    if (widget_)
        widget_->setEnabled(e);
}

std::string Control::text() const
{
    // A null widget fails each cast and ends as the empty string.
    if (auto* l = qobject_cast<QLabel*>(widget_.data()))
        return l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(widget_.data()))
        return b->text().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
        return e->text().toStdString();
    return widget_ ? widget_->windowTitle().toStdString() : std::string();
}

void Control::set_text(std::string_view t)
{
    const QString q = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    if (auto* l = qobject_cast<QLabel*>(widget_.data()))
        l->setText(q);
    else if (auto* b = qobject_cast<QAbstractButton*>(widget_.data()))
        b->setText(q);
    else if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
        e->setText(q);
    else if (widget_)
        widget_->setWindowTitle(q);
}

std::string Control::font_name() const
{
    if (!widget_)
        return {};
    return widget_->property("font_face").toString().toStdString();
}

void Control::set_font_name(std::string_view name)
{
    if (!widget_)
        return;
    const std::string reported = font_name_read_back(name);
    QFont f = widget_->font();
    f.setFamily(QString::fromStdString(reported));
    widget_->setFont(f);
    // font_name reads this property, so it must change together with the font.
    widget_->setProperty("font_face", QString::fromStdString(reported));
}

double Control::font_size() const { return widget_ ? widget_->font().pointSizeF() : 0.0; }

void Control::set_font_size(double points)
{
    if (!widget_ || points <= 0)
        return;
    QFont f = widget_->font();
    f.setPointSizeF(points);
    widget_->setFont(f);
}

void Control::set_font_bold(bool b)
{
    if (!widget_)
        return;
    QFont f = widget_->font();
    f.setBold(b);
    widget_->setFont(f);
}

void Control::set_font_italic(bool i)
{
    if (!widget_)
        return;
    QFont f = widget_->font();
    f.setItalic(i);
    widget_->setFont(f);
}

void Control::set_fore_colour(std::int32_t packed)
{
    // Stored before the widget test, so the getter answers the new colour even without a widget.
    fore_colour_ = packed;
    if (!widget_)
        return;
    QPalette p = widget_->palette();
    // Labels draw their text with WindowText, buttons with ButtonText and line edits with Text, so
    // all three are set.
    p.setColor(QPalette::WindowText, to_qcolor(packed));
    p.setColor(QPalette::ButtonText, to_qcolor(packed));
    p.setColor(QPalette::Text, to_qcolor(packed));
    widget_->setPalette(p);
}

void Control::set_back_colour(std::int32_t packed)
{
    back_colour_ = packed;
    if (!widget_)
        return;
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, to_qcolor(packed));
    p.setColor(QPalette::Button, to_qcolor(packed));
    p.setColor(QPalette::Base, to_qcolor(packed));
    widget_->setPalette(p);
    // A child widget does not paint its Window colour by default; without this a label would keep
    // showing its parent's background.
    widget_->setAutoFillBackground(true);
}

std::string Control::tooltip() const { return widget_ ? widget_->toolTip().toStdString() : std::string(); }
void Control::set_tooltip(std::string_view t)
{
    if (widget_)
        widget_->setToolTip(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
}

void Control::set_focus()
{
    if (widget_)
        widget_->setFocus();
}

} // namespace forms
