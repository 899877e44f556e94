// Colours as the program stores them: red + 256 * green + 65536 * blue.
#pragma once

#include <QColor>
#include <cstdint>

namespace forms {

constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
inline QColor to_qcolor(std::int64_t packed)
{
    const auto v = static_cast<std::uint32_t>(packed) & 0xFFFFFFu;
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}
inline std::int32_t from_qcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

} // namespace forms
