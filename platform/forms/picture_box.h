// The picture control: a drawing surface shown on a form. It paints from the
// kept image, at most at screen rate while drawing goes on and once more when
// the drawing is refreshed, never once per drawn segment.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/drawing_surface.h"

#include <QElapsedTimer>
#include <QRect>

#include <functional>

namespace forms {

class PictureCanvas;

class PictureBox : public Control, public DrawingSurface {
public:
    // Mouse buttons: 1 left, 2 right, 4 middle; shift: 1 shift, 2 ctrl, 4 alt;
    // x and y in the user scale.
    using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

    PictureBox(QWidget* parent, std::string name, int index = -1);
    ~PictureBox() override;

    void set_fore_colour(std::int32_t packed) override;
    void set_back_colour(std::int32_t packed) override;

    // Sizes the picture's window and its image together, in pixels.
    void resize_surface(QSize pixels);

    // Shows everything drawn so far at once, without running the event loop.
    void refresh();
    // Empties the picture (everything drawn is lost); the screen shows it
    // with the drawing that follows, or when the event loop next runs.
    void clear_picture();

    void set_on_mouse_down(MouseHandler handler) { on_mouse_down_ = std::move(handler); }

    // Called by the canvas widget.
    void canvas_resized(QSize pixels);
    void canvas_mouse_down(int button, int shift, double px, double py);
    void canvas_painted();

protected:
    void surface_changed(const QRect& r) override;
    QSize wanted_size() const override;
    QFont text_font() const override;

private:
    PictureCanvas* canvas_;
    MouseHandler on_mouse_down_;
    QElapsedTimer since_paint_;
    QRect dirty_;
    unsigned changes_ = 0;
};

} // namespace forms
