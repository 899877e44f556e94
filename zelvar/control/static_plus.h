// CStaticPlus: a static text painted without flicker in its own colours,
// aligned both ways, on one line or wrapped.
#pragma once

#include <QColor>
#include <QLabel>
#include <QRgb>

#include <vector>

class CStaticPlus : public QLabel {
public:
    enum HAlign { Left = 0, HCentre = 1, Right = 2 };
    enum VAlign { Top = 0, VCentre = 1, Bottom = 2 };

    explicit CStaticPlus(QWidget* parent);

    void SetHorzAlignment(int a);
    int GetHorzAlignment() const { return m_nHorzAlign; }
    void SetVertAlignment(int a);
    int GetVertAlignment() const { return m_nVertAlign; }
    void SetWordWrap(bool on);
    bool GetWordWrap() const { return m_bWordWrap; }
    void SetBackgroundColor(const QColor& c);
    QColor GetBackgroundColor() const { return m_clrBackground; }
    void SetTextColor(const QColor& c);
    QColor GetTextColor() const { return m_clrText; }
    // On: the background is always the system's button face.
    void SetSystemFace(bool on);
    bool GetSystemFace() const { return m_bSystemFace; }
    // With a palette, colours are drawn as their nearest palette entries;
    // an empty palette switches that off.
    void SetPalette(std::vector<QRgb> palette);
    const std::vector<QRgb>& GetPalette() const { return m_palette; }
    void SetEraseBackground(bool on) { m_bEraseBackground = on; }
    bool GetEraseBackground() const { return m_bEraseBackground; }

    // The background the text is drawn on, as the next paint will use it.
    QColor EffectiveBackground();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor Nearest(const QColor& c) const;

    int m_nHorzAlign = Left;
    int m_nVertAlign = Top;
    bool m_bWordWrap = false;
    QColor m_clrBackground;
    QColor m_clrText;
    bool m_bSystemFace = true;
    std::vector<QRgb> m_palette;
    QColor m_brush;
    bool m_bBrushDirty = true;
    bool m_bEraseBackground = false;
};
