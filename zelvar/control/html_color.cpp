/*
 * Reads the three hex pairs that follow the first character and packs them into one colour number,
 * red in the low byte.
 */
#include "zelvar/control/html_color.h"

#include "platform/com/strings.h"

#include <string>

namespace zelvar {

namespace {

unsigned read_pair(std::string_view pair)
{
    unsigned value = 0;
    // Stops at the first character that is no hex digit and keeps the value so far: "F" then "G"
    // gives 15, "GF" gives 0.
    for (char c : pair) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

com::OLE_COLOR ParseHtmlColor(std::u16string_view text)
{
    std::string ansi = com::to_ansi(text);
    if (ansi.size() != 7)
        return 0;
    std::string_view s(ansi);
    unsigned red = read_pair(s.substr(1, 2));
    unsigned green = read_pair(s.substr(3, 2));
    unsigned blue = read_pair(s.substr(5, 2));
    // "#FF8000" gives 255 + 128 * 256 + 0 = 33023.
    return red + green * 256 + blue * 65536;
}

} // namespace zelvar
