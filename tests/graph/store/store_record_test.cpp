/*
 * Pins down the 366-byte layout of a stored function, the slot count derived from a file length,
 * and the conversion of texts and numbers for storage. The record tests encode a store_record and
 * look at single bytes and bit patterns, then decode it again to see what survives. The layout is
 * checked against literal offsets because a round trip alone would also pass if both directions
 * shared the same mistake. The text tests check that a range value written as text evaluates back
 * to the same float, and which texts the code page can hold. None of these tests touches a file.
 */
#include "graph/plot/evaluator.h"
#include "graph/store/store_record.h"
#include "graph/store/store_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace {

// The explicit width matters: the fields carry no terminator, and a zero byte must not end the
// string early.
std::string field(const record_bytes& b, std::size_t at, std::size_t width)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at), width);
}

// Puts the number together from its lowest byte upwards. The top byte is widened to unsigned
// before the shift, because 0xC0 moved up by 24 bits does not fit a signed int.
std::uint32_t single_bits(const record_bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The text may not be longer than the width, as the unsigned difference would wrap.
std::string padded(std::string s, std::size_t width) { return s.append(width - s.size(), ' '); }

} // namespace

TEST(StoreRecord, KindZeroLiesByteForByteAtItsOffsets)
{
    store_record r;
    r.state = 0;
    r.kind = 0;
    r.texts[0] = "sin(x)*cos(y)";
    r.values = {-3.14159274f, 3.14159274f, -2.0f, 2.5f};
    r.factor = 1.5f;
    r.resolution_index = 2;
    r.name = "Egg box";
    const record_bytes b = encode_record(r);
    ASSERT_EQ(b.size(), 366u);
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(b[1], 0x00);
    EXPECT_EQ(b[2], 0x00);
    EXPECT_EQ(b[3], 0x00);
    EXPECT_EQ(field(b, 4, 100), padded("sin(x)*cos(y)", 100));
    // Texts that were never set are stored as blanks, not as zero bytes.
    EXPECT_EQ(field(b, 104, 100), std::string(100, ' '));
    EXPECT_EQ(field(b, 204, 100), std::string(100, ' '));
    EXPECT_EQ(single_bits(b, 304), 0xC0490FDBu); // -pi as a Single
    EXPECT_EQ(single_bits(b, 308), 0x40490FDBu);
    // -2 has the sign bit set, the exponent 127 + 1 = 128 and no fraction, which gives C0000000.
    // Comparing bits also catches swapped bytes.
    EXPECT_EQ(single_bits(b, 312), 0xC0000000u);
    EXPECT_EQ(single_bits(b, 316), 0x40200000u);
    EXPECT_EQ(single_bits(b, 320), 0x3FC00000u);
    EXPECT_EQ(b[324], 2);
    EXPECT_EQ(b[325], 0);
    EXPECT_EQ(field(b, 326, 40), padded("Egg box", 40));

    const store_record back = decode_record(b);
    EXPECT_EQ(back.texts[0], padded("sin(x)*cos(y)", 100)); // padding kept
    EXPECT_EQ(back.name, padded("Egg box", 40));
    EXPECT_EQ(back.values, r.values);
    EXPECT_EQ(back.factor, 1.5f);
    EXPECT_EQ(back.resolution_index, 2);
}

TEST(StoreRecord, DeletedStateAndNegativeIntegersAreLittleEndianTwosComplement)
{
    store_record r;
    r.state = -1;
    r.kind = 8;
    const record_bytes b = encode_record(r);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[2], 8);
    // The two bytes must be read back as a signed number; unsigned they would give 65535, and the
    // record would no longer count as deleted.
    EXPECT_EQ(decode_record(b).state, -1);
}

TEST(StoreRecord, TextsAreCutAtTheFieldAndKeptInWindows1252)
{
    store_record r;
    // The 20 letters too many must be dropped, not spill into the second text, which starts at
    // byte 104.
    r.texts[0] = std::string(120, 'x');
    r.name = std::string(40, 'n');
    r.texts[1] = "\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9"; // "€ 5 été"
    r.texts[2] = "\xE6\x97\xA5";                     // a character the code page lacks
    const record_bytes b = encode_record(r);
    EXPECT_EQ(field(b, 4, 100), std::string(100, 'x'));
    EXPECT_EQ(field(b, 326, 40), std::string(40, 'n')); // no padding, no terminator
    // Seven characters become seven bytes, and the eighth is already padding.
    EXPECT_EQ(field(b, 104, 8), "\x80 5 \xE9t\xE9 ");
    // The encoder replaces what it cannot express and reports nothing, so a caller that wants to
    // refuse such a text has to check it beforehand.
    EXPECT_EQ(b[204], '?');
    const store_record back = decode_record(b);
    // The same seven characters take 11 bytes once they are UTF-8 again, hence the longer prefix.
    EXPECT_EQ(back.texts[1].substr(0, 11), "\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(back.name, std::string(40, 'n'));
}

TEST(StoreRecord, EveryByteOfTheCodePageSurvivesARoundTrip)
{
    record_bytes b{};
    for (std::size_t i = 0; i < 100; ++i)
        b[4 + i] = static_cast<std::uint8_t>(i + 0x80 > 0xFF ? i : i + 0x80);
    // Some of these bytes, such as 81, have no character assigned in Windows-1252. They too must
    // decode to something that encodes back to the same byte.
    const store_record r = decode_record(b);
    const record_bytes again = encode_record(r);
    EXPECT_EQ(field(again, 4, 100), field(b, 4, 100));
}

TEST(StoreRecord, AShortPieceReadsAsFarAsItGoes)
{
    record_bytes full = encode_record([] {
        store_record r;
        r.kind = 6;
        r.texts[0] = "x^2";
        r.values[0] = -1;
        r.values[1] = 1;
        r.name = "parabola";
        return r;
    }());
    // The piece stops two bytes into the second value, which covers bytes 308 to 311. Kind, texts
    // and first value are complete, while the name at 326 lies wholly outside and reads as blanks.
    const store_record part = decode_record(std::span<const std::uint8_t>(full.data(), 310));
    EXPECT_EQ(part.kind, 6);
    EXPECT_EQ(part.texts[0].substr(0, 3), "x^2");
    EXPECT_EQ(part.values[0], -1.0f);
    EXPECT_EQ(part.values[1], 0.0f); // beyond the piece
    EXPECT_EQ(part.name, std::string(40, ' '));
}

TEST(StoreRecord, SlotCountRoundsHalvesToEven)
{
    struct Row {
        std::uint64_t length;
        std::int64_t slots;
    };
    // One is added before the rounding: 183 bytes are half a record, 1.5 becomes 2, and 549 bytes
    // give 2.5, which also becomes 2. Rounding first would yield 1 for 183 bytes. The last two
    // rows show that the count may exceed 16 bits.
    const Row rows[] = {
        {0, 1},
        {366, 2},
        {732, 3},
        {182, 1},
        {183, 2}, // 1.5 -> 2
        {184, 2},
        {366 + 183, 2}, // 2.5 -> 2
        {732 + 183, 4}, // 3.5 -> 4
        {732 + 100, 3},
        {732 + 200, 4},
        {366ull * 32766, 32767},
        {366ull * 100000000, 100000001},
    };
    for (const Row& row : rows)
        EXPECT_EQ(record_slot_count(row.length), row.slots) << "length " << row.length;
}

TEST(StoreText, ARangeTextReadsBackThroughTheEvaluatorToTheSameSingle)
{
    struct Row {
        float value;
        const char* text; // nullptr: any plain text that reads back
    };
    // The expected texts have no zero before the point and never an exponent. The rows without a
    // text include the largest finite float, the smallest normal one and a subnormal one.
    const Row rows[] = {
        {0.00001f, ".00001"},
        {0.00002f, ".00002"},
        {1e9f, "1000000000"},
        {-2.5f, "-2.5"},
        {0, "0"},
        {-3.14159274f, "-3.1415927"},
        {0.1f, ".1"},
        {1e30f, nullptr},
        {-1e-30f, nullptr},
        {3.4028235e38f, nullptr},
        {1.17549435e-38f, nullptr},
        {1234567.9f, nullptr},
        {7e-45f, nullptr},
    };
    for (const Row& r : rows) {
        const std::string text = range_text(r.value);
        SCOPED_TRACE(text);
        if (r.text) {
            EXPECT_EQ(text, r.text);
        }
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
        double back = 0;
        ASSERT_TRUE(evaluate_expression(text, back));
        // The comparison is made after narrowing to float, so the text needs only enough digits to
        // pick the same single: -3.1415927 is enough for -3.14159274.
        EXPECT_EQ(static_cast<float>(back), r.value);
    }
}

// Tells in advance whether a text would come through encode_record without a question mark in
// place of a character.
TEST(StoreText, OnlyTextsOfTheCodePageFit)
{
    EXPECT_TRUE(fits_code_page("sin(x) \xE2\x82\xAC \xC3\xA9")); // the euro sign and é have their bytes
    EXPECT_FALSE(fits_code_page("\xE6\x97\xA5\xE6\x9C\xAC"));    // 日本
    EXPECT_FALSE(fits_code_page("\xE2\x88\x91"));                // ∑
    // C3 opens a two-byte sequence that never gets its second byte, so malformed input counts as
    // not fitting.
    EXPECT_FALSE(fits_code_page("\xC3"));                        // broken UTF-8
}
