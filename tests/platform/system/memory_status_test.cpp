/*
 * Checks how the kernel's memory table is read: fixed texts go through parse_meminfo and must give
 * exact byte counts and load, while read_memory_status is held only to ranges, as a real machine's
 * figures vary.
 */
#include "platform/system/memory_status.h"

#include <gtest/gtest.h>

TEST(MemoryStatus, ReadsTheKernelsTableIn64Bits)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint64_t total;
        std::uint64_t avail;
        std::uint32_t load;
    };
    // In the second row 209715 of 524288 kB are in use, a hair under 40 percent, and the load must
    // be 40, not 39. In the last, more is available than exists, so it is capped at the total.
    const Case cases[] = {
        {"MemTotal:        8388608 kB\nMemFree:   100 kB\nMemAvailable:    2097152 kB\n", true, 8ull << 30, 2ull << 30,
         75},
        {"MemTotal: 524288 kB\nMemAvailable: 314573 kB\n", true, 512ull << 20, 314573ull << 10, 40},
        // Kernels without MemAvailable: free, buffers and cache count.
        {"MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 350 kB\n", true, 1000 * 1024, 500 * 1024, 50},
        {"MemFree: 100 kB\n", false, 0, 0, 0},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", false, 0, 0, 0},
        {"MemTotal: lots kB\nMemAvailable: 1 kB\n", false, 0, 0, 0},
        {"MemTotalish: 5 kB\nMemTotal: 2048 kB\nMemAvailable: 4096 kB\n", true, 2048 * 1024, 2048 * 1024, 0},
    };
    for (const Case& c : cases) {
        MemoryStatus m;
        // A value no row expects, so an untouched status can be told apart.
        m.memory_load = 99;
        ASSERT_EQ(parse_meminfo(c.text, m), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(m.memory_load, 99u) << "a failed read leaves the status";
            continue;
        }
        EXPECT_EQ(m.total_phys, c.total) << c.text;
        EXPECT_EQ(m.avail_phys, c.avail) << c.text;
        EXPECT_EQ(m.memory_load, c.load) << c.text;
    }
}

TEST(MemoryStatus, ThisMachineReports)
{
    MemoryStatus m;
    ASSERT_TRUE(read_memory_status(m));
    EXPECT_GT(m.total_phys, 0u);
    EXPECT_LE(m.avail_phys, m.total_phys);
    EXPECT_LE(m.memory_load, 100u);
}
