/*
 * Builds a QFont from a size in tenths of a point by converting it to pixels at the device's
 * resolution and, when a width is asked for, stretching the face to match.
 */
#include "zelvar/control/deci_point_font.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelvar {

QFont CreateDeciPointFont(const QPaintDevice& dc, const QString& face, int height, int width, int bits, bool logical)
{
    const double dpi_x = logical ? dc.logicalDpiX() : dc.physicalDpiX();
    const double dpi_y = logical ? dc.logicalDpiY() : dc.physicalDpiY();
    const double logical_x = std::fabs(width * dpi_x / 72.0);
    const double logical_y = std::fabs(height * dpi_y / 72.0);

    QFont font(face);
    // A height of 120 at 96 dpi gives 160 tenths, so 16 pixels; at least 1 is kept because Qt
    // refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(logical_y * 0.1))));
    font.setWeight((bits & FONT_BOLD) ? QFont::Bold : QFont::Normal);
    font.setItalic((bits & FONT_ITALIC) != 0);
    font.setUnderline((bits & FONT_UNDERLINE) != 0);
    font.setStrikeOut((bits & FONT_STRIKEOUT) != 0);
    if (width != 0 && logical_y > 0) {
        // The asked width scales the face's natural average width.
        const double natural = QFontMetricsF(font).averageCharWidth();
        // At equal resolutions, width 60 and height 120 with a natural width of 8 want 4, a
        // stretch of 50.
        const double wanted = std::round(logical_x * natural / logical_y);
        if (natural > 0 && wanted > 0 && std::lround(wanted) != std::lround(natural))
            font.setStretch(std::clamp(static_cast<int>(std::lround(wanted * 100.0 / natural)), 1, 4000));
    }
    return font;
}

} // namespace zelvar
