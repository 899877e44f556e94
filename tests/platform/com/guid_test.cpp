/*
 * Checks that the braced text form of a GUID survives reading and writing, and that near misses
 * are refused.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

using namespace com;

TEST(Guid, ReadsAndWritesTheRegistryForm)
{
    // Read at compile time. The lower-case digits are accepted, but to_string writes capitals.
    constexpr Guid g = make_guid("{289be149-73D8-4EE3-B3AC-34634FBE4A37}");
    EXPECT_EQ(g.data1, 0x289BE149u);
    EXPECT_EQ(g.data2, 0x73D8);
    EXPECT_EQ(g.data3, 0x4EE3);
    EXPECT_EQ(g.data4[0], 0xB3);
    EXPECT_EQ(g.data4[7], 0x37);
    EXPECT_EQ(to_string(g), "{289BE149-73D8-4EE3-B3AC-34634FBE4A37}");
    EXPECT_EQ(parse_guid(to_string(g)), g);
    EXPECT_EQ(to_string(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, RefusesMalformedTexts)
{
    // In turn: empty, no braces, a digit short, a digit over, a wrong separator, a letter beyond
    // F, round brackets.
    for (const char* text : {"", "289BE149-73D8-4EE3-B3AC-34634FBE4A37", "{289BE149-73D8-4EE3-B3AC-34634FBE4A3}",
                             "{289BE149-73D8-4EE3-B3AC-34634FBE4A377}", "{289BE149+73D8-4EE3-B3AC-34634FBE4A37}",
                             "{289BE14G-73D8-4EE3-B3AC-34634FBE4A37}", "(289BE149-73D8-4EE3-B3AC-34634FBE4A37)"})
        EXPECT_FALSE(parse_guid(text).has_value()) << text;
}
