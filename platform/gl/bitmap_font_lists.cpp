/*
 * Draws each character with Qt into a grey image, packs it to one bit a pixel and records it as a
 * glBitmap call in a display list of its own. RenderGlyph touches no GL state;
 * BuildBitmapFontLists does the GL work, and its list first_list + i holds character first_char +
 * i.
 */
#include "platform/gl/font_lists.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace gl {

namespace {

// One glyph cell, rows bottom-up and one bit a pixel, as glBitmap reads it
// with an unpack alignment of 1.
struct GlyphBitmap {
    int width = 0, height = 0;
    float x_origin = 0, y_origin = 0, advance = 0;
    std::vector<GLubyte> bits;
};

GlyphBitmap RenderGlyph(const QFont& font, const QFontMetrics& fm, QChar ch)
{
    GlyphBitmap g;
    const QRect box = fm.boundingRect(ch);
    const int advance = fm.horizontalAdvance(ch);
    // The cell grows to hold ink left of the start point or beyond the advance. A box with left -2
    // and width 9 and an advance of 6 give x0 = -2, x1 = 7, a width of 9 and an x_origin of 2.
    const int x0 = std::min(0, box.left());
    const int x1 = std::max(advance, box.left() + box.width());
    const int ascent = fm.ascent(), descent = fm.descent();
    g.width = std::max(0, x1 - x0);
    g.height = ascent + descent;
    g.x_origin = static_cast<float>(-x0);
    g.y_origin = static_cast<float>(descent);
    g.advance = static_cast<float>(advance);
    if (g.width == 0 || g.height <= 0)
        return g;

    QImage image(g.width, g.height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(-x0, ascent), QString(ch));
    }
    // Rounded up to whole bytes: 9 pixels take 2 bytes, and pixel 8 is the top bit of the second.
    const int row_bytes = (g.width + 7) / 8;
    g.bits.assign(static_cast<std::size_t>(row_bytes) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        // QImage stores the top row first, so output row 0 comes from the last image line.
        const uchar* line = image.constScanLine(g.height - 1 - y);
        GLubyte* out = g.bits.data() + static_cast<std::size_t>(y) * row_bytes;
        for (int x = 0; x < g.width; ++x)
            if (line[x] >= 128)
                out[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
    }
    return g;
}

} // namespace

bool BuildBitmapFontLists(const QFont& font, unsigned first_list, int first_char, int count)
{
    if (first_list == 0 || count <= 0)
        return false;
    const QFontMetrics fm(font);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < count; ++i) {
        const GlyphBitmap g = RenderGlyph(font, fm, QChar(first_char + i));
        static const GLubyte none = 0;
        glNewList(first_list + i, GL_COMPILE);
        // A glyph without pixels still gets its call, since that is what advances the raster
        // position. The bits are copied as the list is compiled, so g may die after each turn.
        glBitmap(g.width, g.height, g.x_origin, g.y_origin, g.advance, 0, g.bits.empty() ? &none : g.bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return glGetError() == GL_NO_ERROR;
}

} // namespace gl
