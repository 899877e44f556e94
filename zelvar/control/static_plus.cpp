/*
 * Draws the label's text and background off screen and copies the finished picture to the widget.
 * The setters only store a value and ask for a repaint; those for the background colour, system
 * face and palette also mark the cached brush stale. The next paintEvent calls
 * EffectiveBackground, which recomputes that cache when it is stale, and Nearest maps colours to
 * the palette if there is one.
 */
#include "zelvar/control/static_plus.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace {

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

} // namespace

CStaticPlus::CStaticPlus(QWidget* parent)
    : QLabel(parent), m_clrBackground(ButtonFace()), m_clrText(QApplication::palette().color(QPalette::WindowText))
{
    // The whole face is painted here, so nothing shows through in between.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStaticPlus::SetHorzAlignment(int a)
{
    m_nHorzAlign = a;
    update();
}

void CStaticPlus::SetVertAlignment(int a)
{
    m_nVertAlign = a;
    update();
}

void CStaticPlus::SetWordWrap(bool on)
{
    m_bWordWrap = on;
    update();
}

void CStaticPlus::SetBackgroundColor(const QColor& c)
{
    m_clrBackground = c;
    m_bBrushDirty = true;
    update();
}

void CStaticPlus::SetTextColor(const QColor& c)
{
    m_clrText = c;
    update();
}

void CStaticPlus::SetSystemFace(bool on)
{
    m_bSystemFace = on;
    m_bBrushDirty = true;
    update();
}

void CStaticPlus::SetPalette(std::vector<QRgb> palette)
{
    m_palette = std::move(palette);
    m_bBrushDirty = true;
    update();
}

// Picks the entry with the smallest squared RGB distance; alpha plays no part. The strict
// comparison keeps the first of equals: for (10,10,10) with black listed before (20,20,20), both
// are 300 away and black is returned.
QColor CStaticPlus::Nearest(const QColor& c) const
{
    if (m_palette.empty())
        return c;
    QRgb best = m_palette.front();
    long best_distance = -1;
    for (QRgb p : m_palette) {
        const long dr = qRed(p) - c.red(), dg = qGreen(p) - c.green(), db = qBlue(p) - c.blue();
        const long d = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || d < best_distance) {
            best = p;
            best_distance = d;
        }
    }
    return QColor(best);
}

QColor CStaticPlus::EffectiveBackground()
{
    if (m_bBrushDirty) {
        // A background equal to the button face is kept exact, even when a palette is set.
        if (m_palette.empty() || m_clrBackground == ButtonFace())
            m_brush = m_clrBackground;
        else
            m_brush = Nearest(m_clrBackground);
        m_bBrushDirty = false;
    }
    return m_bSystemFace ? ButtonFace() : m_brush;
}

void CStaticPlus::paintEvent(QPaintEvent*)
{
    // Drawn into a bitmap first and copied in one go, so it never flickers.
    QPixmap buffer(size() * devicePixelRatioF());
    // With the ratio set, painting uses logical units: at ratio 2 a 100 by 20 label has a 200 by
    // 40 buffer, and rect() still covers all of it.
    buffer.setDevicePixelRatio(devicePixelRatioF());
    buffer.fill(EffectiveBackground());
    {
        // This painter must finish before the buffer is copied to the widget, hence the inner
        // block.
        QPainter p(&buffer);
        p.setFont(font());
        p.setPen(Nearest(m_clrText));
        const Qt::Alignment h = m_nHorzAlign == HCentre ? Qt::AlignHCenter
                                : m_nHorzAlign == Right ? Qt::AlignRight
                                                        : Qt::AlignLeft;
        const Qt::Alignment v = m_nVertAlign == VCentre  ? Qt::AlignVCenter
                                : m_nVertAlign == Bottom ? Qt::AlignBottom
                                                         : Qt::AlignTop;
        int flags = static_cast<int>(h | v) | Qt::TextDontClip;
        if (m_bWordWrap)
            flags |= Qt::TextWordWrap;
        else
            flags |= Qt::TextSingleLine;
        p.drawText(rect(), flags, text());
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
