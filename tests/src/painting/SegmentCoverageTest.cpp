#include "painting/BrushCoverage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

struct LineCase {
    const char* name;
    engine::Vector2 from, to;
    float radius;
};

class SegmentCoverageTest : public ::testing::TestWithParam<LineCase> {};

// The spans worked out four rows at a time are each row's own, clipped, row for row: on rows that
// only touch a cap or the band, rows a radius away from an end or from the line, rows cut by the
// clip and rows without paint. And every pixel that gets paint lies inside the line's bounds.
TEST_P(SegmentCoverageTest, SpansAreEachRowsOwnAndPaintStaysInsideTheBounds) {
    const LineCase& c = GetParam();
    const SegmentCoverage line(c.from, c.to, c.radius, 0.8f, 200);
    const engine::RectInt bounds = line.Bounds();
    ASSERT_FALSE(bounds.Empty());
    const int y0 = bounds.y - 3, count = bounds.height + 6;
    const int clipX0 = bounds.x + 1, clipX1 = bounds.xMax() - 2;
    std::vector<PixelSpan> spans(static_cast<std::size_t>(count + 3) / 4 * 4);
    line.Spans(y0, count, clipX0, clipX1, spans.data());

    int painted = 0;
    for (int k = 0; k < count; ++k) {
        const int y = y0 + k;
        int first = 0, last = -1;
        PixelSpan expected;
        if (line.Span(y, first, last))
            expected = {std::max(first, clipX0), std::min(last, clipX1)};
        const PixelSpan span = spans[static_cast<std::size_t>(k)];
        EXPECT_EQ(span.first, expected.first) << "row " << y;
        EXPECT_EQ(span.last, expected.last) << "row " << y;
        if (first > last)
            continue;
        std::vector<std::uint16_t> amounts(static_cast<std::size_t>(last - first + 1 + AmountBlock));
        line.Fill(y, first, first, last, amounts.data());
        for (int x = first; x <= last; ++x)
            if (amounts[static_cast<std::size_t>(x - first)] > 0) {
                ++painted;
                EXPECT_TRUE(x >= bounds.x && x < bounds.xMax() && y >= bounds.y && y < bounds.yMax())
                    << x << ", " << y << " gets paint outside the bounds";
            }
    }
    EXPECT_GT(painted, 0) << "the case must paint something to show anything";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SegmentCoverageTest,
    ::testing::Values(LineCase{"markerStep", {100.3f, 50.7f}, {99.46f, 50.7f}, 4},
                      LineCase{"dotWithRowsARadiusAway", {64.5f, 32.5f}, {64.5f, 32.5f}, 4},
                      LineCase{"diagonal", {10.2f, 20.9f}, {40.7f, 45.1f}, 6.5f},
                      LineCase{"levelWithRowsARadiusAway", {20.25f, 64.5f}, {100.75f, 64.5f}, 8},
                      LineCase{"upright", {40.5f, 20.5f}, {40.5f, 100.5f}, 4.5f},
                      LineCase{"steepBackwards", {70.7f, 110.6f}, {60.1f, 10.4f}, 2.5f},
                      LineCase{"tiny", {7.3f, 9.9f}, {7.9f, 10.2f}, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell
