// Dialog units: the page and About-box layouts are given in quarters of the
// dialog font's average character width and eighths of its height.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace zelvar {

class DialogUnits {
public:
    // The base units of a dialog whose font is font.
    explicit DialogUnits(const QFont& font);

    int x(int units) const noexcept { return units * m_baseX / 4; }
    int y(int units) const noexcept { return units * m_baseY / 8; }
    QRect rect(int x0, int y0, int w, int h) const noexcept { return {x(x0), y(y0), x(w), y(h)}; }
    // Places a control of the dialog at its place in dialog units.
    void place(QWidget& w, int x0, int y0, int width, int height) const;

    int base_x() const noexcept { return m_baseX; }
    int base_y() const noexcept { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};

// The font every dialog of the control is laid out with: "Arial" 8.
QFont DialogFont();

} // namespace zelvar
