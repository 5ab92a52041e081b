/*
 * Records lists of frame times and compares the summary that Take returns with expected counts,
 * percentiles and maximum.
 */
#include "engine/core/FrameStats.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

struct Case {
    std::vector<double> times;
    FrameStats::Summary expected;
};

TEST(FrameStatsTest, SummarisesTheFramesSinceTheLastTake) {
    std::vector<double> hundred;
    // Gives 0.1 to 9.9 in steps of 0.1, then 40. In sorted order the 50th value is 5.0 and the
    // 99th is 9.9, so the one slow frame shows in the maximum alone.
    for (int i = 1; i <= 100; ++i)
        hundred.push_back(i == 100 ? 40.0 : i * 0.1);
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{5.0}, {1, 5.0, 5.0, 5.0, 0}},
        // A frame of exactly one refresh is not over it; the slow frame is the maximum, not the median.
        {{16.0, 1000.0 / 60.0, 2.0, 30.0}, {4, 16.0, 30.0, 30.0, 1}},
        {hundred, {100, 5.0, 9.9, 40.0, 1}},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double t : c.times)
            stats.Record(t);
        const FrameStats::Summary s = stats.Take();
        EXPECT_EQ(s.frames, c.expected.frames);
        EXPECT_DOUBLE_EQ(s.p50Ms, c.expected.p50Ms) << c.times.size();
        EXPECT_DOUBLE_EQ(s.p99Ms, c.expected.p99Ms) << c.times.size();
        EXPECT_DOUBLE_EQ(s.maxMs, c.expected.maxMs) << c.times.size();
        EXPECT_EQ(s.over16ms, c.expected.over16ms) << c.times.size();
        // A second Take finds no frames, because the first one emptied the record.
        EXPECT_EQ(stats.Take().frames, 0);
    }
}

} // namespace
} // namespace engine
