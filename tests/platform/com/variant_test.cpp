/*
 * Checks how change_type converts values between variant types, how variants own or refer to their
 * data, and how text passes between UTF-16, Windows-1252 and UTF-8. The coercions are a table of
 * source, target type, status and result, with number_of reading each result back as a double for
 * comparison.
 */
#include "platform/com/strings.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

struct Coercion {
    Variant from;
    VARTYPE to;
    HRESULT status;
    // Compared only when the status is S_OK, so failing rows just carry 0.
    double expected; // for numbers and booleans
};

// Reads the union member that vt names. The fallback number appears in no table row, so a result
// of an unexpected type cannot pass for a right one.
double number_of(const Variant& v)
{
    switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal;
    default: return -12345;
    }
}

} // namespace

TEST(Variant, CoercesTheWayLateBoundCallersNeed)
{
    // The overflow rows lie outside the target's range: 4294967296 is one more than 32 unsigned
    // bits hold, and 40000 is above 32767. Any nonzero number becomes VARIANT_TRUE, which is -1,
    // while a boolean holding 1 keeps it. An empty string is a mismatch, but an empty variant
    // counts as 0.
    const Coercion cases[] = {
        {Variant::r8(12.0), VT_I4, S_OK, 12},
        {Variant::r8(10.5), VT_I4, S_OK, 10}, // halves to even
        {Variant::r8(11.5), VT_I4, S_OK, 12},
        {Variant::r8(-2.5), VT_I4, S_OK, -2},
        {Variant::r8(16711680.0), VT_UI4, S_OK, 16711680}, // a colour as a double
        {Variant::r8(-1.0), VT_UI4, DISP_E_OVERFLOW, 0},
        {Variant::r8(4294967296.0), VT_UI4, DISP_E_OVERFLOW, 0},
        {Variant::r8(3e10), VT_I4, DISP_E_OVERFLOW, 0},
        {Variant::r8(40000), VT_I2, DISP_E_OVERFLOW, 0},
        {Variant::i4(7), VT_BOOL, S_OK, VARIANT_TRUE},
        {Variant::i4(0), VT_BOOL, S_OK, VARIANT_FALSE},
        {Variant::bool_value(1), VT_BOOL, S_OK, 1}, // a boolean passes as it stands
        {Variant::boolean(true), VT_I4, S_OK, -1},
        {Variant::string(u"2.5"), VT_R8, S_OK, 2.5}, // C locale whatever the user's
        {Variant::string(u" 14 "), VT_I4, S_OK, 14},
        {Variant::string(u"2,5"), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {Variant::string(u"True"), VT_BOOL, S_OK, VARIANT_TRUE},
        {Variant::string(u""), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {Variant(), VT_I4, S_OK, 0},
    };
    for (const auto& c : cases) {
        Variant out;
        HRESULT hr = change_type(out, c.from, c.to);
        EXPECT_EQ(hr, c.status) << "from type " << c.from.vt << " to " << c.to;
        if (hr == S_OK) {
            EXPECT_EQ(out.vt, c.to);
            EXPECT_EQ(number_of(out), c.expected) << "from type " << c.from.vt;
        }
    }
}

TEST(Variant, PrintsNumbersAsTextInTheCLocale)
{
    Variant out;
    ASSERT_EQ(change_type(out, Variant::r8(2.5), VT_BSTR), S_OK);
    EXPECT_EQ(bstr_view(out.bstrVal), u"2.5");
    ASSERT_EQ(change_type(out, Variant::i4(-42), VT_BSTR), S_OK);
    EXPECT_EQ(bstr_view(out.bstrVal), u"-42");
    ASSERT_EQ(change_type(out, Variant::boolean(false), VT_BSTR), S_OK);
    EXPECT_EQ(bstr_view(out.bstrVal), u"False");
}

TEST(Variant, CopiesOwnStringsAndReadsThroughReferences)
{
    Variant a = Variant::string(u"Arial");
    Variant b = a;
    // Each variant has a string of its own. With a shared pointer, both would claim the same one.
    ASSERT_NE(a.bstrVal, b.bstrVal);
    EXPECT_EQ(bstr_view(b.bstrVal), u"Arial");
    Variant null = Variant::null_string();
    EXPECT_EQ(null.vt, VT_BSTR);
    EXPECT_EQ(null.bstrVal, nullptr);

    std::int32_t held = 99;
    // The reference keeps the address of held, so held has to outlive it.
    Variant ref = Variant::reference(VT_I4, &held);
    Variant out;
    ASSERT_EQ(change_type(out, ref, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 99.0);
}

TEST(AnsiText, UsesWindows1252AndMarksWhatItCannotHold)
{
    EXPECT_EQ(to_ansi(u"x\u00B1y"), "x\xB1y");
    // Windows-1252 puts the euro sign at 0x80 and the trademark sign at 0x99, where Latin-1 has
    // control codes.
    EXPECT_EQ(to_ansi(u"\u20AC\u2122"), "\x80\x99");
    EXPECT_EQ(to_ansi(u"\u4E2D!"), "?!");
    EXPECT_EQ(to_ansi(u"a\U0001F600b"), "a?b"); // one character outside the basic plane
    EXPECT_EQ(from_ansi("\x80\xB1\x9F"), u"\u20AC\u00B1\u0178");
    std::string all;
    // Includes the few bytes to which Windows-1252 assigns no character; they too must come back
    // unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(to_ansi(from_ansi(all)), all);
}

TEST(Utf8Text, RoundTripsAndReplacesMalformedBytes)
{
    std::u16string text = u"Zelvar \u00E9\u20AC\U0001F600";
    EXPECT_EQ(from_utf8(to_utf8(text)), text);
    // A lead byte with nothing after it gives one replacement mark, while in the overlong form
    // below each of the two bytes gets its own.
    EXPECT_EQ(from_utf8("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(from_utf8("\xC0\x80"), u"\uFFFD\uFFFD"); // overlong form
}
