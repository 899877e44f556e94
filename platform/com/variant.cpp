/*
 * Holds tagged values, owning the strings and interfaces among them, and coerces one type into
 * another. change_type first reads the source, through references if need be, into a Scalar that
 * is a double or a text view; texts are then parsed, integers range-checked and the result built
 * as a fresh value. Copying allocates or adds a reference, moving swaps bytes, and clear gives the
 * resource back. The destination is replaced last, so a failed coercion leaves it as it was.
 */
#include "platform/com/variant.h"

#include "platform/runtime/integer_conversion.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace com {

Variant::Variant(const Variant& other) : Variant()
{
    // Copies whichever union member is live; until the branches below run, a string or interface
    // is shared without being owned.
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Variant));
    if (vt == VT_BSTR && other.bstrVal) {
        bstrVal = bstr_alloc(bstr_view(other.bstrVal));
        // A failed allocation becomes empty, so that it is not taken for a copied null string.
        if (!bstrVal)
            vt = VT_EMPTY;
    } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && punkVal) {
        punkVal->AddRef();
    }
}

Variant::Variant(Variant&& other) noexcept : Variant() { swap(other); }

// The parameter is already a copy or a moved value, so swapping suffices: the old content is freed
// when the parameter dies, and self-assignment works.
Variant& Variant::operator=(Variant other) noexcept
{
    swap(other);
    return *this;
}

// Raw bytes change places, so ownership moves along without any allocation or reference count
// change.
void Variant::swap(Variant& other) noexcept
{
    alignas(Variant) unsigned char tmp[sizeof(Variant)];
    std::memcpy(tmp, static_cast<void*>(this), sizeof(Variant));
    std::memcpy(static_cast<void*>(this), static_cast<void*>(&other), sizeof(Variant));
    std::memcpy(static_cast<void*>(&other), tmp, sizeof(Variant));
}

void Variant::clear() noexcept
{
    // The tag is compared whole: a by-reference string has VT_BYREF set, matches neither branch,
    // and what it points to is left alone.
    if (vt == VT_BSTR)
        bstr_free(bstrVal);
    else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && punkVal)
        punkVal->Release();
    // Emptying the tag makes a second clear, such as the destructor's, do nothing.
    vt = VT_EMPTY;
    dblVal = 0;
}

Variant Variant::i2(std::int16_t v) noexcept
{
    Variant r;
    r.vt = VT_I2;
    r.iVal = v;
    return r;
}
Variant Variant::i4(std::int32_t v) noexcept
{
    Variant r;
    r.vt = VT_I4;
    r.lVal = v;
    return r;
}
Variant Variant::ui4(std::uint32_t v) noexcept
{
    Variant r;
    r.vt = VT_UI4;
    r.ulVal = v;
    return r;
}
Variant Variant::r4(float v) noexcept
{
    Variant r;
    r.vt = VT_R4;
    r.fltVal = v;
    return r;
}
Variant Variant::r8(double v) noexcept
{
    Variant r;
    r.vt = VT_R8;
    r.dblVal = v;
    return r;
}
Variant Variant::boolean(bool v) noexcept { return bool_value(v ? VARIANT_TRUE : VARIANT_FALSE); }
Variant Variant::bool_value(VARIANT_BOOL v) noexcept
{
    Variant r;
    r.vt = VT_BOOL;
    r.boolVal = v;
    return r;
}
Variant Variant::string(std::u16string_view text) { return adopt_string(bstr_alloc(text)); }
Variant Variant::null_string() noexcept { return adopt_string(nullptr); }
// Takes ownership of s, which clear later frees; null stays a string-typed value.
Variant Variant::adopt_string(BSTR s) noexcept
{
    Variant r;
    r.vt = VT_BSTR;
    r.bstrVal = s;
    return r;
}
// Only the address is kept, so the target must outlive the value's use.
Variant Variant::reference(VARTYPE type, void* where) noexcept
{
    Variant r;
    r.vt = static_cast<VARTYPE>(type | VT_BYREF);
    r.byref = where;
    return r;
}

namespace {

enum class Kind { none, integer, real, boolean, text };

// The value of a scalar source as a double (exact for every 32-bit integer).
struct Scalar {
    Kind kind = Kind::none;
    double value = 0;
    std::u16string_view text;
};

HRESULT read_source(const Variant& src, Scalar& s)
{
    // Splits the tag: 0x4003 gives base 3, VT_I4, with ref true.
    VARTYPE base = src.vt & ~VT_BYREF;
    bool ref = (src.vt & VT_BYREF) != 0;
    if (ref && !src.byref)
        return E_POINTER;
    if (ref && base == VT_VARIANT)
        return read_source(*src.pvarVal, s);
    switch (base) {
    // An empty value counts as the integer 0, so it coerces to the text "0" and to false.
    case VT_EMPTY: s = {Kind::integer, 0, {}}; return S_OK;
    case VT_UI1: s = {Kind::integer, double(ref ? *static_cast<std::uint8_t*>(src.byref) : src.bVal), {}}; return S_OK;
    case VT_I2: s = {Kind::integer, double(ref ? *static_cast<std::int16_t*>(src.byref) : src.iVal), {}}; return S_OK;
    case VT_UI2:
        s = {Kind::integer, double(ref ? *static_cast<std::uint16_t*>(src.byref) : src.uiVal), {}};
        return S_OK;
    case VT_I4: s = {Kind::integer, double(ref ? *src.plVal : src.lVal), {}}; return S_OK;
    case VT_UI4: s = {Kind::integer, double(ref ? *src.pulVal : src.ulVal), {}}; return S_OK;
    case VT_R4: s = {Kind::real, double(ref ? *static_cast<float*>(src.byref) : src.fltVal), {}}; return S_OK;
    case VT_R8: s = {Kind::real, ref ? *src.pdblVal : src.dblVal, {}}; return S_OK;
    case VT_BOOL: s = {Kind::boolean, double(ref ? *src.pboolVal : src.boolVal), {}}; return S_OK;
    // The view borrows the source's characters, so the source must stay unchanged until the text
    // is used.
    case VT_BSTR: s = {Kind::text, 0, bstr_view(ref ? *src.pbstrVal : src.bstrVal)}; return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Numbers in texts are read in the C locale whatever the user's locale;
// "True" and "False" read as -1 and 0, as booleans print.
HRESULT text_to_number(std::u16string_view text, double& out)
{
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F)
            return DISP_E_TYPEMISMATCH;
        ascii += static_cast<char>(c);
    }
    std::size_t b = ascii.find_first_not_of(" \t");
    std::size_t e = ascii.find_last_not_of(" \t");
    if (b == std::string::npos)
        return DISP_E_TYPEMISMATCH;
    std::string_view t(ascii.data() + b, e - b + 1);
    if (equal_no_case(std::u16string(t.begin(), t.end()), "true")) {
        out = -1;
        return S_OK;
    }
    if (equal_no_case(std::u16string(t.begin(), t.end()), "false")) {
        out = 0;
        return S_OK;
    }
    // from_chars accepts a leading minus but no plus, so the plus is dropped first.
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec == std::errc::result_out_of_range)
        return DISP_E_OVERFLOW;
    // The whole text must be consumed: "12abc" stops at the a and is a mismatch.
    if (ec != std::errc() || end != t.data() + t.size())
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

HRESULT to_integer_in(double v, Kind kind, double lo, double hi, double& out)
{
    // NaN compares false with both bounds and would otherwise pass the range check.
    if (std::isnan(v))
        return DISP_E_OVERFLOW;
    // Rounding comes before the range check: for VT_I2, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows.
    double r = kind == Kind::real ? runtime::round_half_even(v) : v;
    if (r < lo || r > hi)
        return DISP_E_OVERFLOW;
    out = r;
    return S_OK;
}

// Integers go through long long to print plain digits; as a double, 100000 would take the shorter
// form 1e+05.
std::u16string number_text(double v, Kind kind)
{
    char buf[64];
    auto res = kind == Kind::real ? std::to_chars(buf, buf + sizeof buf, v)
                                  : std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::u16string(buf, res.ptr);
}

} // namespace

HRESULT change_type(Variant& dst, const Variant& src, VARTYPE vt)
{
    Scalar s;
    if (HRESULT hr = read_source(src, s); failed(hr))
        return hr;
    if (vt == VT_BSTR) {
        std::u16string text;
        if (s.kind == Kind::text)
            text = s.text;
        else if (s.kind == Kind::boolean)
            text = s.value != 0 ? u"True" : u"False";
        else
            text = number_text(s.value, s.kind);
        Variant result = Variant::string(text);
        // Variant::string reports a failed allocation only by its null pointer, so it is checked
        // before dst is touched.
        if (!result.bstrVal)
            return E_OUTOFMEMORY;
        dst = std::move(result);
        return S_OK;
    }
    double v = s.value;
    Kind kind = s.kind;
    if (kind == Kind::text) {
        if (HRESULT hr = text_to_number(s.text, v); failed(hr))
            return hr;
        // A parsed text may have a fraction, so it is rounded like a real: "2.5" to VT_I4 gives 2.
        kind = Kind::real;
    }
    Variant result;
    double r = 0;
    HRESULT hr = S_OK;
    switch (vt) {
    case VT_I2:
        hr = to_integer_in(v, kind, -32768, 32767, r);
        // On overflow r is still 0, so the cast is harmless, and the result is dropped after the
        // switch.
        result = Variant::i2(static_cast<std::int16_t>(r));
        break;
    case VT_I4:
        hr = to_integer_in(v, kind, -2147483648.0, 2147483647.0, r);
        result = Variant::i4(static_cast<std::int32_t>(r));
        break;
    case VT_UI4:
        hr = to_integer_in(v, kind, 0, 4294967295.0, r);
        result = Variant::ui4(static_cast<std::uint32_t>(r));
        break;
    case VT_R8: result = Variant::r8(v); break;
    case VT_R4:
        // Only finite values can overflow here; infinities and NaN carry over to float as they
        // are.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
            hr = DISP_E_OVERFLOW;
        result = Variant::r4(static_cast<float>(v));
        break;
    case VT_BOOL:
        // A boolean stays exactly as given; any other nonzero value is true.
        result = Variant::bool_value(kind == Kind::boolean ? static_cast<VARIANT_BOOL>(v)
                                                           : (v != 0 ? VARIANT_TRUE : VARIANT_FALSE));
        break;
    default: return DISP_E_TYPEMISMATCH;
    }
    if (failed(hr))
        return hr;
    // dst may be src, so it is replaced only once nothing more is read from the source.
    dst = std::move(result);
    return S_OK;
}

} // namespace com
