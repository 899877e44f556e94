// CEditPlus: an edit control with its own colours for the focused and the
// unfocused state, and a filter that lets only a number be typed.
#pragma once

#include <QColor>
#include <QLineEdit>

class CEditPlus : public QLineEdit {
public:
    explicit CEditPlus(QWidget* parent);

    void SetBackgroundColor(const QColor& c);
    QColor GetBackgroundColor() const { return m_clrBackground; }
    void SetTextColor(const QColor& c);
    QColor GetTextColor() const { return m_clrText; }
    void SetFocusBackgroundColor(const QColor& c);
    QColor GetFocusBackgroundColor() const { return m_clrFocusBackground; }
    void SetFocusTextColor(const QColor& c);
    QColor GetFocusTextColor() const { return m_clrFocusText; }
    void SetEraseBackground(bool on) { m_bEraseBackground = on; }
    bool GetEraseBackground() const { return m_bEraseBackground; }
    void SetNumbersOnly(bool on) { m_bNumbersOnly = on; }
    bool GetNumbersOnly() const { return m_bNumbersOnly; }

    // Whether the numbers-only filter lets c be typed at the caret position
    // into text (Backspace always passes).
    static bool AcceptsNumberChar(const QString& text, int caret, QChar c);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Rebuilds the background when marked dirty and picks the colour pair
    // for the current focus and read-only state.
    void ReflectColors();

    QColor m_clrBackground;
    QColor m_clrText;
    QColor m_clrFocusBackground;
    QColor m_clrFocusText;
    bool m_bBrushDirty = true;
    bool m_bEraseBackground = true;
    bool m_bNumbersOnly = false;
    bool m_bReflecting = false;
};
