// What a printed report writes on: a page of the printer or the page picture of
// a preview. Both draw through the same painter routines; positions and sizes are
// in twips of the page, text stands with its top left corner at the current
// position, and font sizes are in points.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPaintDevice;

namespace forms {

class PrintTarget {
public:
    virtual ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    void set_font(std::string_view name, double points, bool bold);
    const QFont& font() const { return font_; }

    double current_x() const { return x_; }
    double current_y() const { return y_; }
    void set_position(double x, double y);

    // Writes the text in the current font; with a line end the position goes
    // to the left edge one line lower, without it stays where it was.
    void print(std::string_view text, bool line_end);
    // Ends the current line: the position goes one line of the current font lower.
    void new_line();
    double text_width(std::string_view text) const;
    double line_height() const;
    // The step of a TAB: a print zone, fourteen average characters of the current font.
    double tab_zone() const;

    // A text written, where it stands (the position it was written at).
    struct WrittenText {
        double x = 0, y = 0;
        std::string text;
    };
    // What was written since the target was made or its page last cleared,
    // in order: what a reader of the page finds on it.
    const std::vector<WrittenText>& written() const { return written_; }

    // Paints the part `source` (in the picture's pixels) of the picture into the
    // rectangle (x, y, w, h); an empty source means the whole picture.
    void paint_picture(const QImage& picture, double x, double y, double w, double h, QRect source = {});

    // The page in twips.
    double page_width() const;
    double page_height() const;

protected:
    PrintTarget() = default;
    // Measures on the device without drawing on it yet.
    void attach(QPaintDevice& device) { device_ = &device; }
    // Opens the painter on the device; the device outlives the painting.
    bool begin(QPaintDevice& device);
    void end();
    bool painting() const { return painter_ != nullptr; }
    void forget_written() { written_.clear(); }

private:
    double to_device_x(double twips) const;
    double to_device_y(double twips) const;

    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    double x_ = 0, y_ = 0;
    std::vector<WrittenText> written_;
};

// The page picture of a preview: an image a page in size at screen resolution,
// shown by whoever holds it.
class PicturePage : public PrintTarget {
public:
    // width and height of the page picture in twips.
    PicturePage(int width_twips, int height_twips);
    ~PicturePage() override;

    // Makes the page white again, position at the top left.
    void clear();
    // The page as it stands (the painter is closed and reopened around it).
    const QImage& image();

private:
    QImage image_;
};

// Today's date in the system's long date format.
std::string long_date_today();

} // namespace forms
