// Screen fonts sized in tenths of a point for a drawing device, with the
// attribute bits the control passes around (1 bold, 2 italic, 4 underline,
// 8 strikeout).
#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace zelvar {

enum FontAttributeBits : int {
    FONT_BOLD = 1,
    FONT_ITALIC = 2,
    FONT_UNDERLINE = 4,
    FONT_STRIKEOUT = 8,
};

// height and width in tenths of a point (width 0: the face's own width).
// logical: size from the device's logical resolution, else from its
// physical size.
QFont CreateDeciPointFont(const QPaintDevice& dc, const QString& face, int height, int width, int bits, bool logical);

} // namespace zelvar
