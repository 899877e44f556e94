/*
 * Turns a font description into a screen font, hands that font to widgets, and stores or loads the
 * description as bytes. The description and the made font are separate: CreateFont builds the font
 * from the fields, and the Apply methods use whatever font is held. Copying or loading a
 * description drops the held font, so CreateFont must run again before anything can be applied.
 */
#include "zelvar/control/font_info.h"

#include "platform/com/strings.h"
#include "zelvar/control/deci_point_font.h"

#include <QWidget>

#include <string>

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads n bytes, lowest first, and moves at past them. When too few remain it returns false with
// at and v untouched. Comparing at with the size first keeps the subtraction from wrapping; n may
// be at most 4.
bool GetBytes(const FontArchive& ar, std::size_t& at, std::size_t n, std::uint32_t& v)
{
    if (ar.bytes.size() < at || ar.bytes.size() - at < n)
        return false;
    v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v |= static_cast<std::uint32_t>(ar.bytes[at + i]) << (8 * i);
    at += n;
    return true;
}

// The length prefix grows with the text: one byte below 255, else 0xFF and
// two bytes below 0xFFFF, else 0xFF, 0xFFFF and four bytes.
void PutString(std::vector<std::uint8_t>& out, const std::string& text)
{
    const std::size_t n = text.size();
    if (n < 0xFF) {
        out.push_back(static_cast<std::uint8_t>(n));
    } else {
        // 0xFF as the first byte means a longer length follows, so 255 itself needs the long form:
        // FF, then FF 00. A text of 300 bytes starts FF 2C 01.
        out.push_back(0xFF);
        if (n < 0xFFFF) {
            out.push_back(static_cast<std::uint8_t>(n));
            out.push_back(static_cast<std::uint8_t>(n >> 8));
        } else {
            out.push_back(0xFF);
            out.push_back(0xFF);
            PutU32(out, static_cast<std::uint32_t>(n));
        }
    }
    out.insert(out.end(), text.begin(), text.end());
}

bool GetString(const FontArchive& ar, std::size_t& at, std::string& text)
{
    std::uint32_t n = 0;
    if (!GetBytes(ar, at, 1, n))
        return false;
    // Each wider length replaces n, and is read only when the narrower one holds its marker value.
    if (n == 0xFF && (!GetBytes(ar, at, 2, n) || (n == 0xFFFF && !GetBytes(ar, at, 4, n))))
        return false;
    // The length comes from the archive, so it is checked against the bytes left before any are
    // copied.
    if (ar.bytes.size() - at < n)
        return false;
    text.assign(ar.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                ar.bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return true;
}

} // namespace

// Changes the description alone; a font made earlier stays held until CreateFont replaces it.
void CFontInfo::Set(const QString& face, int size, bool bold, bool italic, bool underline, bool strikeout)
{
    m_strFaceName = face;
    m_nSize = size;
    m_bBold = bold;
    m_bItalic = italic;
    m_bUnderline = underline;
    m_bStrikeout = strikeout;
}

bool CFontInfo::CreateFont(const QPaintDevice& dc, bool nt)
{
    m_font.reset();
    const int bits = (m_bBold ? zelvar::FONT_BOLD : 0) | (m_bItalic ? zelvar::FONT_ITALIC : 0) |
                     (m_bUnderline ? zelvar::FONT_UNDERLINE : 0) | (m_bStrikeout ? zelvar::FONT_STRIKEOUT : 0);
    // The font maker takes tenths of a point, so size 10 is passed as 100.
    m_font = zelvar::CreateDeciPointFont(dc, m_strFaceName, m_nSize * 10, m_nSize * 10, bits, nt);
    return true;
}

void CFontInfo::Assign(const CFontInfo& other)
{
    m_font.reset();
    m_strFaceName = other.m_strFaceName;
    m_bBold = other.m_bBold;
    m_bItalic = other.m_bItalic;
    m_bUnderline = other.m_bUnderline;
    m_bStrikeout = other.m_bStrikeout;
    m_nSize = other.m_nSize;
}

void CFontInfo::ApplyToItem(QWidget& dialog, int id) const
{
    // Children are found by object name, which must be the id in decimal; an id with no match does
    // nothing.
    if (auto* item = dialog.findChild<QWidget*>(QString::number(id)))
        ApplyToWindow(*item);
}

void CFontInfo::ApplyToWindow(QWidget& window) const
{
    if (m_font)
        window.setFont(*m_font);
}

bool CFontInfo::Serialize(FontArchive& ar)
{
    if (ar.storing) {
        for (std::int32_t v : {m_bBold, m_bItalic, m_bStrikeout, m_bUnderline, m_nSize})
            PutU32(ar.bytes, static_cast<std::uint32_t>(v));
        PutString(ar.bytes, com::to_ansi(m_strFaceName.toStdU16String()));
        return true;
    }
    // Loading works on a local position and local values, and commits them only once the face has
    // been read too. An early return therefore leaves both the description and the archive
    // position unchanged.
    std::size_t at = ar.position;
    std::uint32_t v[5];
    for (std::uint32_t& x : v)
        if (!GetBytes(ar, at, 4, x))
            return false;
    std::string face;
    if (!GetString(ar, at, face))
        return false;
    m_font.reset();
    m_bBold = static_cast<std::int32_t>(v[0]);
    m_bItalic = static_cast<std::int32_t>(v[1]);
    m_bStrikeout = static_cast<std::int32_t>(v[2]);
    m_bUnderline = static_cast<std::int32_t>(v[3]);
    m_nSize = static_cast<std::int32_t>(v[4]);
    m_strFaceName = QString::fromStdU16String(com::from_ansi(face));
    ar.position = at;
    return true;
}
