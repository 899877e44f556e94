// The tagged value that late-bound calls, property bags and persisted
// properties carry, with the coercions a late-bound caller relies on.
#pragma once

#include "platform/com/strings.h"
#include "platform/com/unknown.h"

#include <cstdint>
#include <string_view>

namespace com {

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using OLE_COLOR = std::uint32_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_UI2 = 18;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_BYREF = 0x4000;

struct IDispatch;

// Owns what it holds: a string is freed, an interface released.
class Variant {
public:
    VARTYPE vt = VT_EMPTY;
    union {
        std::uint8_t bVal;
        std::int16_t iVal;
        std::uint16_t uiVal;
        std::int32_t lVal;
        std::uint32_t ulVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        void* byref;
        VARIANT_BOOL* pboolVal;
        std::int32_t* plVal;
        std::uint32_t* pulVal;
        double* pdblVal;
        BSTR* pbstrVal;
        Variant* pvarVal;
    };

    Variant() noexcept : dblVal(0) {}
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    ~Variant() { clear(); }

    static Variant i2(std::int16_t v) noexcept;
    static Variant i4(std::int32_t v) noexcept;
    static Variant ui4(std::uint32_t v) noexcept;
    static Variant r4(float v) noexcept;
    static Variant r8(double v) noexcept;
    static Variant boolean(bool v) noexcept;
    // Takes the flag as it stands, also values other than -1 and 0.
    static Variant bool_value(VARIANT_BOOL v) noexcept;
    static Variant string(std::u16string_view text);
    // A string-typed value holding a null string.
    static Variant null_string() noexcept;
    static Variant adopt_string(BSTR s) noexcept;
    // A by-reference slot for out arguments of late-bound calls.
    static Variant reference(VARTYPE type, void* where) noexcept;

    void clear() noexcept;
    void swap(Variant& other) noexcept;
};

// Coerces src to the type vt into dst (which may be src itself): numbers
// between each other (doubles to integers rounding halves to even, out of
// range gives DISP_E_OVERFLOW), booleans -1/0, and texts read and written in
// the C locale. By-reference values are read through. Anything else gives
// DISP_E_TYPEMISMATCH.
HRESULT change_type(Variant& dst, const Variant& src, VARTYPE vt);

} // namespace com
