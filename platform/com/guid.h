// Globally unique identifiers of classes, interfaces and type libraries, with
// their registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace com {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

using CLSID = Guid;
using IID = Guid;

namespace detail {
constexpr int hex_digit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace detail

// Reads the braced text form (letters in either case); nothing for any other text.
constexpr std::optional<Guid> parse_guid(std::string_view text) noexcept
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    constexpr std::array<int, 4> dashes{9, 14, 19, 24};
    for (int d : dashes)
        if (text[static_cast<std::size_t>(d)] != '-')
            return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t out = 0;
    for (std::size_t i = 1; i + 1 < text.size();) {
        if (text[i] == '-') {
            ++i;
            continue;
        }
        int hi = detail::hex_digit(text[i]);
        int lo = detail::hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[out++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    Guid g;
    g.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
              bytes[3];
    g.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (std::size_t i = 0; i < 8; ++i)
        g.data4[i] = bytes[8 + i];
    return g;
}

// For identifiers written in the source: a malformed text fails the build.
consteval Guid make_guid(std::string_view text)
{
    auto g = parse_guid(text);
    if (!g)
        throw std::invalid_argument("malformed identifier text");
    return *g;
}

// Upper-case braced text, as the registry holds it.
std::string to_string(const Guid& g);

inline constexpr Guid GUID_NULL{};

} // namespace com
