/*
 * Asks Qt which family a requested name really resolves to and judges the name by the answer. The
 * read-back name and the family list both rest on font_installed(), which compares that answer
 * with the fallback face.
 */
#include "platform/forms/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

namespace forms {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Resolved on the first call and kept for the rest of the run.
const QString& fallback_family()
{
    // A name no font carries: whatever the font system gives for it is its
    // fallback face.
    static const QString family = QFontInfo(QFont(QStringLiteral("Zq Nonexistent Face 7f3a"))).family();
    return family;
}

} // namespace

std::string resolved_family(std::string_view name) { return QFontInfo(QFont(qs(name))).family().toStdString(); }

bool font_installed(std::string_view name)
{
    if (name.empty())
        return false;
    const QString family = QFontInfo(QFont(qs(name))).family();
    // Needed for the fallback face itself: if that is "DejaVu Sans", asking for "dejavu sans" is
    // true here, though the comparison below would give false.
    if (family.compare(qs(name), Qt::CaseInsensitive) == 0)
        return true;
    return family != fallback_family();
}

std::string font_name_read_back(std::string_view name)
{
    if (font_installed(name))
        return std::string(name);
    return fallback_family().toStdString();
}

std::vector<std::string> outline_font_families()
{
    std::vector<std::string> out;
    QStringList seen;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isSmoothlyScalable(family))
            continue;
        seen << family;
        out.push_back(family.toStdString());
    }
    for (const char* common : {"Arial", "Arial Narrow", "Courier New", "Times New Roman"}) {
        if (!seen.contains(QString::fromLatin1(common), Qt::CaseInsensitive) && font_installed(common))
            out.emplace_back(common);
    }
    return out;
}

} // namespace forms
