// CFontInfo: a font description (face, size, four styles) that can make the
// screen font it describes and store itself in an archive.
#pragma once

#include <QFont>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QPaintDevice;
class QWidget;

// The bytes a description is stored into or loaded from, in order.
struct FontArchive {
    bool storing = true;
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

class CFontInfo {
public:
    static constexpr int schema = 1;

    CFontInfo() = default;
    CFontInfo(const CFontInfo& other) { Assign(other); }
    CFontInfo& operator=(const CFontInfo& other)
    {
        Assign(other);
        return *this;
    }

    void Set(const QString& face, int size, bool bold, bool italic, bool underline, bool strikeout);
    // Makes the held font anew for the device; false when it cannot be made.
    bool CreateFont(const QPaintDevice& dc, bool nt);
    // Takes every field of other; the held font is dropped.
    void Assign(const CFontInfo& other);
    // Gives the child control named by its id, or the window, the held font
    // when there is one.
    void ApplyToItem(QWidget& dialog, int id) const;
    void ApplyToWindow(QWidget& window) const;

    // Storing writes bold, italic, strikeout, underline and size as 32-bit
    // little-endian numbers, then the face as a length-prefixed string.
    // Loading reads the same; a short or malformed archive leaves the
    // description as it was and returns false.
    bool Serialize(FontArchive& ar);

    const std::optional<QFont>& font() const noexcept { return m_font; }

    QString m_strFaceName = QStringLiteral("Arial");
    std::int32_t m_bBold = 0;
    std::int32_t m_bItalic = 0;
    std::int32_t m_bUnderline = 0;
    std::int32_t m_bStrikeout = 0;
    std::int32_t m_nSize = 10;

private:
    std::optional<QFont> m_font;
};
