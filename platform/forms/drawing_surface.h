// The drawing surface a picture and the printer share: an image kept between
// repaints with one painter open on it, a user scale, a current point, and the
// drawing operations with their draw width, draw style and draw mode.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>
#include <string_view>

namespace forms {

// Draw modes, numbered as the binary raster operations of the pen P on the
// pixel D already there.
enum draw_mode_t : int {
    mode_blackness = 1,      // 0
    mode_not_merge_pen = 2,  // NOT (P OR D)
    mode_mask_not_pen = 3,   // D AND NOT P
    mode_not_copy_pen = 4,   // NOT P
    mode_mask_pen_not = 5,   // P AND NOT D
    mode_invert = 6,         // NOT D
    mode_xor_pen = 7,        // P XOR D
    mode_not_mask_pen = 8,   // NOT (P AND D)
    mode_mask_pen = 9,       // P AND D
    mode_not_xor_pen = 10,   // NOT (P XOR D)
    mode_nop = 11,           // D
    mode_merge_not_pen = 12, // D OR NOT P
    mode_copy_pen = 13,      // P
    mode_merge_pen_not = 14, // P OR NOT D
    mode_merge_pen = 15,     // P OR D
    mode_whiteness = 16,     // 1
};

// Draw styles; dashed styles apply only at draw width 1, wider lines are solid.
enum draw_style_t : int {
    style_solid = 0,
    style_dash = 1,
    style_dot = 2,
    style_dash_dot = 3,
    style_dash_dot_dot = 4,
    style_transparent = 5,
    style_inside_solid = 6,
};

// The raster operation of a draw mode on one pixel (RGB, 24 bits), the rule
// every drawing operation follows; exposed for tests and for callers that
// combine pixels themselves.
std::uint32_t apply_draw_mode(int mode, std::uint32_t pen_rgb, std::uint32_t pixel_rgb);

class DrawingSurface {
public:
    DrawingSurface();
    explicit DrawingSurface(QSize pixels);
    virtual ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // The kept image. Resizing keeps what is drawn in the part that remains and
    // fills the rest with the back colour.
    const QImage& image() const { return image_; }
    QSize pixel_size() const { return image_.size(); }
    void resize_surface(QSize pixels);

    // User scale: (x1, y1) is the top left corner and (x2, y2) the bottom
    // right; y2 < y1 gives a y axis that points up.
    void scale(double x1, double y1, double x2, double y2);
    // Back to pixel units, origin top left.
    void scale_pixels();
    double scale_left() const { return scale_left_; }
    double scale_top() const { return scale_top_; }
    double scale_width() const { return scale_width_; }
    double scale_height() const { return scale_height_; }
    // Where a user point falls in pixels (not rounded), and back.
    double pixel_x(double x) const { return (x - scale_left_) * x_factor_; }
    double pixel_y(double y) const { return (y - scale_top_) * y_factor_; }
    double user_x(double px) const { return scale_left_ + px / x_factor_; }
    double user_y(double py) const { return scale_top_ + py / y_factor_; }

    double current_x() const { return current_x_; }
    double current_y() const { return current_y_; }
    void set_current(double x, double y);

    // A line from (x1, y1) to (x2, y2) in the fore colour, or in the given
    // packed colour; the current point becomes (x2, y2). The end pixel is not
    // drawn, so joined lines touch each pixel once (which matters for XOR).
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, std::int32_t colour);
    // From the current point to (x, y).
    void line_to(double x, double y);
    void line_to(double x, double y, std::int32_t colour);
    // From the current point by (dx, dy).
    void line_by(double dx, double dy);
    // The rectangle with corners (x1, y1) and (x2, y2), outlined or filled.
    void box(double x1, double y1, double x2, double y2, std::int32_t colour, bool filled = false);
    // A circle about (x, y); the radius is in units of the x scale. A radius
    // that comes out below half a pixel sets one point. The current point
    // becomes the centre.
    void circle(double x, double y, double radius);
    void circle(double x, double y, double radius, std::int32_t colour);
    // One pixel in the colour (fore colour when none), drawn with the draw mode;
    // the current point becomes (x, y).
    void point(double x, double y);
    void point(double x, double y, std::int32_t colour);
    // The colour of the pixel under (x, y), -1 outside the surface.
    std::int32_t point_colour(double x, double y) const;

    // Writes the text with its top left corner at the current point in the
    // current font and fore colour; afterwards the current point is at the
    // left edge, one line lower.
    void print(std::string_view text);
    // The size a text takes in user units.
    double text_width(std::string_view text) const;
    double text_height(std::string_view text) const;

    // Paints the picture into the rectangle (x, y, w, h) in user units
    // (w, h <= 0: its own size in pixels).
    void paint_picture(const QImage& picture, double x, double y, double w = 0, double h = 0);

    // Fills everything with the back colour; the current point goes to the
    // scale's origin corner.
    void clear();

    std::int32_t surface_fore_colour() const { return fore_colour_; }
    void set_surface_fore_colour(std::int32_t packed);
    std::int32_t surface_back_colour() const { return back_colour_; }
    // Setting the back colour clears the surface to it.
    void set_surface_back_colour(std::int32_t packed);

    int draw_width() const { return draw_width_; }
    // Whole pixels, at least 1; a fraction rounds (halves to even).
    void set_draw_width(double width);
    int draw_style() const { return draw_style_; }
    void set_draw_style(int style);
    int draw_mode() const { return draw_mode_; }
    void set_draw_mode(int mode);

    const QFont& surface_font() const { return font_; }
    void set_surface_font(const QFont& font);

    // Ends the open painter (it reopens on the next drawing), so the image can
    // be handed out or saved as it stands.
    void flush();

protected:
    // Called after every drawing operation with the pixel rectangle it touched.
    virtual void surface_changed(const QRect&) {}
    // The pixel size the surface should have; a picture follows its window.
    virtual QSize wanted_size() const { return image_.size(); }
    // The font text is written in; a picture writes in its own font.
    virtual QFont text_font() const { return font_; }

private:
    QPainter& painter();
    // Follows the size the surface should have.
    void fit_wanted_size();
    void update_factors();
    void draw_segment(double x1, double y1, double x2, double y2, std::int32_t colour);
    void raster_line(QPoint a, QPoint b, std::int32_t colour);
    void raster_circle(QPoint centre, int radius, std::int32_t colour);
    void set_pixel(int x, int y, std::uint32_t pen_rgb);
    void prepare_pen(std::int32_t colour);
    void set_composition(int mode);
    void changed(const QRect& r) { surface_changed(r); }

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    double scale_left_ = 0, scale_top_ = 0, scale_width_ = 1, scale_height_ = 1;
    bool pixel_scale_ = true;
    double x_factor_ = 1, y_factor_ = 1;
    double current_x_ = 0, current_y_ = 0;
    std::int32_t fore_colour_ = 0;
    std::int32_t back_colour_ = 0xFFFFFF;
    int draw_width_ = 1;
    int draw_style_ = style_solid;
    int draw_mode_ = mode_copy_pen;
    QFont font_;
    // Pixels of one circle in order round it (kept to avoid reallocating).
    std::vector<QPoint> circle_points_;
    // The dash pattern runs on along lines that join end to start.
    int dash_run_ = 0;
    double last_end_px_ = 0, last_end_py_ = 0;
    bool have_last_end_ = false;
    // What the open painter is set to, so unchanged state is not set again.
    QPen pen_;
    bool pen_set_ = false;
    int composition_ = -1;
};

} // namespace forms
