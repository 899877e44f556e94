#include "zelvar/control/dialog_units.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace zelvar {

namespace {

// The average width of the 52 Latin letters, rounded, as dialog templates
// measure their font.
int AverageLetterWidth(const QFontMetrics& m)
{
    const int total = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (total / 26 + 1) / 2;
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics m(font);
    m_baseX = AverageLetterWidth(m);
    // Ascent and descent each rounded up, as whole-pixel cell heights are.
    const QFontMetricsF f(font);
    m_baseY = static_cast<int>(std::ceil(f.ascent()) + std::ceil(f.descent()));
}

void DialogUnits::place(QWidget& w, int x0, int y0, int width, int height) const
{
    w.setGeometry(rect(x0, y0, width, height));
}

QFont DialogFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

} // namespace zelvar
