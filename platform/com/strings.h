// Automation strings (nullable, length-prefixed UTF-16 texts that cross
// component boundaries) and the text conversions around them: UTF-8 for the
// registry and messages, Windows-1252 for the ANSI side of components.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace com {

using BSTR = char16_t*;

// A new string holding the text (never null, also for an empty text);
// null when memory runs out.
BSTR bstr_alloc(std::u16string_view text) noexcept;
void bstr_free(BSTR s) noexcept;
// Length in characters; 0 for a null string.
std::uint32_t bstr_length(const char16_t* s) noexcept;
std::u16string_view bstr_view(const char16_t* s) noexcept;

// Owns one automation string.
class Bstr {
public:
    Bstr() noexcept = default;
    explicit Bstr(std::u16string_view text) : s_(bstr_alloc(text)) {}
    Bstr(const Bstr& other) : s_(other.s_ ? bstr_alloc(other.view()) : nullptr) {}
    Bstr(Bstr&& other) noexcept : s_(std::exchange(other.s_, nullptr)) {}
    ~Bstr() { bstr_free(s_); }
    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(s_, other.s_);
        return *this;
    }

    static Bstr adopt(BSTR s) noexcept
    {
        Bstr b;
        b.s_ = s;
        return b;
    }
    BSTR detach() noexcept { return std::exchange(s_, nullptr); }
    BSTR get() const noexcept { return s_; }
    BSTR* put() noexcept
    {
        bstr_free(std::exchange(s_, nullptr));
        return &s_;
    }
    bool is_null() const noexcept { return s_ == nullptr; }
    std::u16string_view view() const noexcept { return bstr_view(s_); }

private:
    BSTR s_ = nullptr;
};

// Windows-1252: characters it cannot hold become "?" (a character outside the
// basic plane counts as one).
std::string to_ansi(std::u16string_view text);
std::u16string from_ansi(std::string_view text);

// UTF-8 and UTF-16; malformed input becomes U+FFFD.
std::string to_utf8(std::u16string_view text);
std::u16string from_utf8(std::string_view text);

// ASCII letters compared without case, as member and key names are.
bool equal_no_case(std::u16string_view a, std::string_view b) noexcept;

} // namespace com
