/*
 * A line edit that recolours itself as focus comes and goes and can refuse keys that do not fit a
 * number. Setters and focus handlers record what changed, mark the background dirty where it is
 * affected, and call ReflectColors, which writes the palette. Typed keys reach keyPressEvent,
 * which asks AcceptsNumberChar about the text as it stands before the key.
 */
#include "zelvar/control/edit_plus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>

namespace {

bool IsE(QChar c) { return c == u'e' || c == u'E'; }

bool HasE(QStringView text) { return text.contains(u'e', Qt::CaseInsensitive); }

} // namespace

// The focus pair is copied from the normal pair, so focus changes no colour until one is set. This
// relies on the normal colours being declared first in the class.
CEditPlus::CEditPlus(QWidget* parent)
    : QLineEdit(parent),
      m_clrBackground(QApplication::palette().color(QPalette::Base)),
      m_clrText(QApplication::palette().color(QPalette::Text)),
      m_clrFocusBackground(m_clrBackground),
      m_clrFocusText(m_clrText)
{
    ReflectColors();
}

void CEditPlus::SetBackgroundColor(const QColor& c)
{
    m_clrBackground = c;
    m_bBrushDirty = true;
    ReflectColors();
}

void CEditPlus::SetTextColor(const QColor& c)
{
    m_clrText = c;
    ReflectColors();
}

void CEditPlus::SetFocusBackgroundColor(const QColor& c)
{
    m_clrFocusBackground = c;
    m_bBrushDirty = true;
    ReflectColors();
}

void CEditPlus::SetFocusTextColor(const QColor& c)
{
    m_clrFocusText = c;
    ReflectColors();
}

void CEditPlus::ReflectColors()
{
    // Setting the palette sends events back to this widget; the flag makes a nested call return at
    // once.
    if (m_bReflecting)
        return;
    m_bReflecting = true;
    const bool focused = hasFocus() && !isReadOnly();
    QPalette p = palette();
    // Without the dirty mark the Base colour already in the palette is kept, so code that changes
    // a background must set the mark before calling here.
    if (m_bBrushDirty) {
        p.setColor(QPalette::Base, hasFocus() ? m_clrFocusBackground : m_clrBackground);
        m_bBrushDirty = false;
    }
    p.setColor(QPalette::Text, focused ? m_clrFocusText : m_clrText);
    setPalette(p);
    setAutoFillBackground(m_bEraseBackground);
    m_bReflecting = false;
}

void CEditPlus::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    m_bBrushDirty = true;
    ReflectColors();
    update();
}

void CEditPlus::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    m_bBrushDirty = true;
    ReflectColors();
    repaint();
}

void CEditPlus::changeEvent(QEvent* e)
{
    // A change of the system's colours or style rebuilds the background.
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::ApplicationPaletteChange)
        m_bBrushDirty = true;
    QLineEdit::changeEvent(e);
}

void CEditPlus::keyPressEvent(QKeyEvent* e)
{
    if (m_bNumbersOnly && e->key() != Qt::Key_Backspace) {
        const QString typed = e->text();
        // Shortcuts with Ctrl or Alt, and keys without one printable character such as the arrows,
        // skip the filter and reach the line edit.
        if (typed.size() == 1 && typed[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !AcceptsNumberChar(text(), cursorPosition(), typed[0])) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

bool CEditPlus::AcceptsNumberChar(const QString& text, int caret, QChar c)
{
    if (c == u'\b' || (c >= u'0' && c <= u'9'))
        return true;
    // The clamp keeps text[caret - 1] and left(caret) below within the text.
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (c == u'-') {
        if (caret == 0)
            return text.isEmpty() || !text.startsWith(u'-');
        // Past the start, a minus must directly follow the exponent letter, as when "1e" becomes
        // "1e-".
        return IsE(text[caret - 1]);
    }
    // A point may not follow the exponent letter: in "2e3" it is refused at caret 3 but passes at
    // caret 1, giving "2.e3".
    if (c == u'.')
        return !text.contains(u'.') && !HasE(QStringView(text).left(caret));
    if (IsE(c)) {
        if (caret == 0)
            return false;
        // A lone minus before the caret is no mantissa, so "-e" cannot be typed.
        if (caret == 1 && text.startsWith(u'-'))
            return false;
        return !HasE(text);
    }
    return false;
}
