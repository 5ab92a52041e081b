#include "painting/StampMask.h"

#include "engine/core/Math.h"
#include "engine/core/WorkerPool.h"
#include "engine/io/Image.h"
#include "painting/BrushCoverage.h"
#include "painting/PixelRounding.h"
#include "tests/src/painting/BrushTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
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

// A mask sampled the plain way, a cell at a time, each sample bilinear with every texel
// bounds-checked: what the mask must give to the bit, unpadded, row by row.
std::vector<std::uint8_t> SampledCellByCell(const engine::Image& brush, float diameter, float degrees) {
    const int half = static_cast<int>(std::ceil(diameter * (degrees == 0 ? 0.5f : 0.70711f))) + 1;
    const float width = static_cast<float>(brush.Width()), height = static_cast<float>(brush.Height());
    const int samplesX = std::clamp(static_cast<int>(std::ceil(width / diameter)), 1, 8);
    const int samplesY = std::clamp(static_cast<int>(std::ceil(height / diameter)), 1, 8);
    const float c = std::cos(degrees * engine::Deg2Rad), s = std::sin(degrees * engine::Deg2Rad);
    auto alpha = [&](int x, int y) -> float { return brush.Contains(x, y) ? brush.Row(y)[x * 4 + 3] : 0.0f; };
    std::vector<std::uint8_t> cells;
    for (int j = 0; j < 2 * half; ++j)
        for (int i = 0; i < 2 * half; ++i) {
            float sum = 0;
            for (int sj = 0; sj < samplesY; ++sj)
                for (int si = 0; si < samplesX; ++si) {
                    const float px =
                        static_cast<float>(i - half) + (static_cast<float>(si) + 0.5f) / samplesX;
                    const float py =
                        static_cast<float>(j - half) + (static_cast<float>(sj) + 0.5f) / samplesY;
                    const float ox = c * px + s * py, oy = -s * px + c * py;
                    const float sx = (ox / diameter + 0.5f) * width - 0.5f;
                    const float sy = (oy / diameter + 0.5f) * height - 0.5f;
                    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                    const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
                    const float bottom = alpha(x0, y0) * (1 - fx) + alpha(x0 + 1, y0) * fx;
                    const float top = alpha(x0, y0 + 1) * (1 - fx) + alpha(x0 + 1, y0 + 1) * fx;
                    sum += bottom * (1 - fy) + top * fy;
                }
            const float mean = sum * (1.0f / static_cast<float>(samplesX * samplesY));
            cells.push_back(static_cast<std::uint8_t>(RoundToInt(std::clamp(mean, 0.0f, 255.0f))));
        }
    return cells;
}

// A brush that is not square, with specks of every alpha and clear holes, as a grain is.
std::shared_ptr<engine::Texture> SpeckledBrush(int width, int height) {
    engine::Image image(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            const auto speck = static_cast<std::uint8_t>(random() % 256);
            image.SetPixel(x, y,
                           {255, 255, 255, dx * dx + dy * dy < 0.2f && speck > 60 ? speck : std::uint8_t{0}});
        }
    return std::make_shared<engine::Texture>(std::move(image));
}

struct SamplingCase {
    int brushWidth, brushHeight;
    float diameter, degrees;
};

class MaskSamplingTest : public ::testing::TestWithParam<SamplingCase> {};

// Four cells are sampled at once and cells that meet no paint are skipped: neither may change a cell,
// the bounds or the row ranges, shrunk eightfold or more, enlarged, at any turn, to a few cells.
TEST_P(MaskSamplingTest, CellsAreTheSameAsSamplingEachAlone) {
    const auto [brushWidth, brushHeight, diameter, degrees] = GetParam();
    const auto brush = SpeckledBrush(brushWidth, brushHeight);
    const StampMask mask(BrushAlpha(*brush), diameter, degrees);
    const std::vector<std::uint8_t> expected = SampledCellByCell(brush->Pixels(), diameter, degrees);
    const int n = 2 * mask.Half();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(n * n));
    int minX = n + 2, minY = n + 2, maxX = -1, maxY = -1, differing = 0;
    std::vector<int> first(static_cast<std::size_t>(mask.Side()), mask.Side()), last(first.size(), -1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::uint8_t want = expected[static_cast<std::size_t>(j * n + i)];
            differing += mask.At(i + 1, j + 1) != want;
            if (want == 0)
                continue;
            minX = std::min(minX, i + 1), maxX = std::max(maxX, i + 1);
            minY = std::min(minY, j + 1), maxY = std::max(maxY, j + 1);
            for (const int row : {j, j + 1}) {
                first[static_cast<std::size_t>(row)] = std::min(first[static_cast<std::size_t>(row)], i + 1);
                last[static_cast<std::size_t>(row)] = std::max(last[static_cast<std::size_t>(row)], i + 1);
            }
        }
    EXPECT_EQ(differing, 0);
    ASSERT_GE(maxX, 0) << "the case should paint something";
    EXPECT_EQ(mask.Bounds(), (engine::RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1}));
    for (int y = 0; y + 1 < mask.Side(); ++y) {
        EXPECT_EQ(mask.PairFirst(y), first[static_cast<std::size_t>(y)]) << "row " << y;
        EXPECT_EQ(mask.PairLast(y), last[static_cast<std::size_t>(y)]) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MaskSamplingTest,
                         ::testing::Values(SamplingCase{64, 64, 0.75f, 0}, SamplingCase{64, 64, 1.5f, 37},
                                           SamplingCase{64, 64, 5, 0}, SamplingCase{256, 256, 31.25f, 5.625f},
                                           SamplingCase{256, 256, 42.5f, 202.5f}, SamplingCase{96, 40, 23, 0},
                                           SamplingCase{96, 40, 23, -61.875f},
                                           SamplingCase{48, 48, 130, 95.625f},
                                           SamplingCase{17, 29, 9.375f, 180}));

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

bool SameCells(const StampMask& a, const StampMask& b) {
    if (a.Side() != b.Side() || a.Bounds() != b.Bounds())
        return false;
    for (int y = 0; y < a.Side(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Side(), b.Row(y)))
            return false;
    return true;
}

// Prepared masks are made on a worker, each turn a stroke meets, and are the masks Get would make.
TEST(StampMaskCacheTest, PreparedTurnsAreReadyAndTheSameAsMadeOnTheSpot) {
    const auto brush = SpeckledBrush(64, 48);
    const auto step = 360.0f / StampMaskCache::AngleSteps;
    engine::WorkerPool workers(1);
    StampMaskCache prepared, plain;
    EXPECT_FALSE(prepared.Ready(*brush, 30.3f, 37));
    prepared.Prepare(*brush, 30.3f, 37, 37, workers);
    workers.Drain();
    for (int i = 0; i < StampMaskCache::AngleSteps; ++i) {
        const float degrees = static_cast<float>(i) * step;
        ASSERT_TRUE(prepared.Ready(*brush, 30.3f, degrees)) << "turn " << i;
        EXPECT_TRUE(SameCells(*prepared.Get(*brush, 30.3f, degrees), *plain.Get(*brush, 30.3f, degrees)))
            << "turn " << i;
    }
    // Without a turn only the stroke's own turn is made, and a size a hair off is the same size.
    prepared.Prepare(*brush, 12, 10 * step, 0, workers);
    workers.Drain();
    EXPECT_TRUE(prepared.Ready(*brush, 12.01f, 10 * step));
    EXPECT_FALSE(prepared.Ready(*brush, 12, 11 * step));
    EXPECT_FALSE(prepared.Ready(*brush, 13, 10 * step));
}

// What an earlier ask has not made by the time another brush or size is asked for is dropped; what
// Get took stays. The worker may still be making masks when the cache goes.
TEST(StampMaskCacheTest, AnotherAskDropsWhatIsNotTakenAndTheCacheMayGoFirst) {
    const auto brush = SpeckledBrush(64, 64), other = RightHalfBrush(32);
    engine::WorkerPool workers(1);
    {
        StampMaskCache masks;
        masks.Prepare(*brush, 40, 0, 37, workers);
        workers.Drain();
        const auto taken = masks.Get(*brush, 40, 0);
        masks.Prepare(*other, 20, 0, 0, workers);
        workers.Drain();
        EXPECT_TRUE(masks.Ready(*brush, 40, 0));
        EXPECT_FALSE(masks.Ready(*brush, 40, 90));
        EXPECT_TRUE(masks.Ready(*other, 20, 0));
        masks.Prepare(*brush, 300, 0, 73, workers);
    }
    workers.Drain();
}

} // namespace
} // namespace tintwell::test
