/*
 * Feeds a thousand frame times in seconds to the statistics and checks the count, the percentiles,
 * the longest and the summary in milliseconds.
 */
#include <gtest/gtest.h>

#include "platform/sdl/FrameTimeStats.h"

TEST(FrameTimeStatsTest, TheLongestAndThe99thPercentileOfTheFrames) {
    sdl::FrameTimeStats stats;
    EXPECT_EQ(stats.PercentileMs(0.99), 0.0);
    // 990 frames of 1.25 ms, 9 of 3 ms and one hitch of 250 ms.
    for (int i = 0; i < 990; ++i)
        stats.Add(0.00125);
    // In order of length, frame 990 is still a short one and frame 999 the last of 3 ms.
    for (int i = 0; i < 9; ++i)
        stats.Add(0.003);
    stats.Add(0.25);
    EXPECT_EQ(stats.count(), 1000);
    EXPECT_DOUBLE_EQ(stats.longestMs(), 250.0);
    EXPECT_NEAR(stats.PercentileMs(0.99), 1.3, 1e-9) << "the upper edge of the 1.2 ms step";
    EXPECT_NEAR(stats.PercentileMs(0.999), 3.1, 1e-9);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(1.0), 250.0) << "beyond the steps: the longest itself";
    EXPECT_EQ(stats.Summary(), "1000 frames, the longest 250.0 ms, 99% within 1.3 ms");
}
