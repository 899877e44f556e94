#include "platform/runtime/windows_1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace runtime;

TEST(Windows1252, CharactersAndBytesMapBothWays)
{
    struct Row {
        const char* utf8;
        std::string bytes;
    };
    const Row rows[] = {
        {"plain x^2", "plain x^2"},
        {"\xE2\x82\xAC", "\x80"},           // the euro sign of the high block
        {"\xC2\x81", "\x81"},               // a byte the code page leaves unused keeps its value
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"}, // Latin-1 letters
        {"\xC5\xB8", "\x9F"},               // the last of the high block
    };
    for (const Row& r : rows) {
        EXPECT_EQ(to_windows_1252(r.utf8), r.bytes) << r.utf8;
        EXPECT_EQ(from_windows_1252(r.bytes), r.utf8) << r.utf8;
    }
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(static_cast<unsigned char>(windows_1252_byte(windows_1252_character(byte))), byte) << b;
    }
}

TEST(Windows1252, WhatItCannotHoldBecomesAQuestionMark)
{
    struct Row {
        const char* utf8;
        const char* bytes;
    };
    const Row rows[] = {
        {"\xE2\x88\x91t", "?t"},   // a character outside the code page
        {"\xF0\x9F\x98\x80", "?"}, // outside the basic plane: one mark
        {"a\xC3", "a?"},           // a sequence cut short
        {"\xFF"
         "b",
         "?b"}, // a byte no sequence starts with
    };
    for (const Row& r : rows)
        EXPECT_EQ(to_windows_1252(r.utf8), r.bytes) << r.utf8;
    EXPECT_EQ(windows_1252_byte(U'\x2211'), '?');
}
