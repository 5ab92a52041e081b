#include "painting/StampMask.h"

#include "painting/BrushCoverage.h"
#include "tests/src/painting/BrushTextures.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace tintwell::test {
namespace {

// Amounts of a coverage at every pixel of a window round the centre (0 outside its spans).
template <class Coverage>
std::vector<int> AmountsOf(const Coverage& coverage, int x0, int y0, int side) {
    std::vector<int> out(static_cast<std::size_t>(side * side), 0);
    std::vector<std::uint16_t> row(static_cast<std::size_t>(side + 64));
    for (int y = y0; y < y0 + side; ++y) {
        int first = 0, last = 0;
        if (!coverage.Span(y, first, last))
            continue;
        const int from = std::max(first, x0), to = std::min(last, x0 + side - 1);
        if (from > to)
            continue;
        coverage.Fill(y, first, from, to, row.data());
        for (int x = from; x <= to; ++x)
            out[static_cast<std::size_t>((y - y0) * side + x - x0)] = row[static_cast<std::size_t>(x - from)];
    }
    return out;
}

struct TurnCase {
    float degrees;
    float diameter;
};

class TurnedMaskTest : public ::testing::TestWithParam<TurnCase> {};

// A turned stamp is an upright stamp of a mask made at its turn; it covers what reading the upright
// mask through the turn covers, up to resampling.
TEST_P(TurnedMaskTest, ReadsAsTheUprightMaskTurned) {
    const auto [degrees, diameter] = GetParam();
    const auto brush = RightHalfBrush(64);
    StampMaskCache masks;
    const engine::Vector2 centre{100.3f, 80.6f};
    const StampCoverage turned(*masks.Get(*brush, diameter, degrees), centre, 255);
    const TransformedStampCoverage reference(*masks.Get(*brush, diameter), centre, diameter, degrees, 255);
    const int side = static_cast<int>(diameter * 1.5f) + 8;
    const int x0 = static_cast<int>(centre.x) - side / 2, y0 = static_cast<int>(centre.y) - side / 2;
    const std::vector<int> ours = AmountsOf(turned, x0, y0, side);
    const std::vector<int> theirs = AmountsOf(reference, x0, y0, side);
    long sumOurs = 0, sumTheirs = 0, farOff = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        sumOurs += ours[i], sumTheirs += theirs[i];
        farOff += std::abs(ours[i] - theirs[i]) > 96;
    }
    ASSERT_GT(sumTheirs, 0);
    EXPECT_NEAR(static_cast<double>(sumOurs) / static_cast<double>(sumTheirs), 1.0, 0.04);
    EXPECT_LE(farOff, side / 2) << "only a few edge pixels may differ by much";
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedMaskTest,
                         ::testing::Values(TurnCase{90, 32}, TurnCase{45, 20}, TurnCase{202.5f, 48},
                                           TurnCase{-33.75f, 9}, TurnCase{371.25f, 96}));

TEST(StampMaskCacheTest, TurnsShareTheMaskOfTheNearestStep) {
    const auto brush = RightHalfBrush(32);
    StampMaskCache masks;
    const auto step = 360.0f / StampMaskCache::AngleSteps;
    const auto mask = masks.Get(*brush, 24, 10 * step);
    EXPECT_EQ(masks.Get(*brush, 24, 10 * step + 0.4f * step), mask);
    EXPECT_EQ(masks.Get(*brush, 24, 10 * step + 360), mask);
    EXPECT_NE(masks.Get(*brush, 24, 11 * step), mask);
    EXPECT_NE(masks.Get(*brush, 24, 0), masks.Get(*brush, 24, step));
    // A whole turn of a rotating brush stays cached.
    for (int i = 0; i < StampMaskCache::AngleSteps; ++i)
        masks.Get(*brush, 24, static_cast<float>(i) * step);
    EXPECT_EQ(masks.Get(*brush, 24, 10 * step), mask);
}

} // namespace
} // namespace tintwell::test
