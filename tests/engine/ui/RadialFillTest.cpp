/*
 * Checks the polygon that covers part of a unit square when the fill sweeps round its centre. A
 * table of cases compares exact points: the centre, the middle of the origin's side, the corners
 * passed and the end of the sweep. A second test adds up the fan's triangles instead, so it can
 * cover each origin in both directions without listing the points.
 */
#include "engine/ui/RadialFill.h"

#include "UIFixtures.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

struct FillCase {
    const char* name;
    float amount;
    FillOrigin origin;
    bool clockwise;
    std::vector<Vector2> fan;
};

class RadialFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(RadialFill, SweepsFromTheOriginThroughTheCorners) {
    const FillCase& c = GetParam();
    std::vector<Vector2> fan = RadialFillPolygon(c.amount, c.origin, c.clockwise);
    // Fatal, because the loop indexes the expected fan by the actual fan's length.
    ASSERT_EQ(fan.size(), c.fan.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-5) << "point " << i;
        EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-5) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(
        FillCase{"Empty", 0, FillOrigin::Bottom, true, {}},
        FillCase{"QuarterFromTopClockwise",
                 0.25f,
                 FillOrigin::Top,
                 true,
                 {{.5f, .5f}, {.5f, 1}, {1, 1}, {1, .5f}}},
        FillCase{"HalfFromBottomClockwiseGoesLeft",
                 0.5f,
                 FillOrigin::Bottom,
                 true,
                 {{.5f, .5f}, {.5f, 0}, {0, 0}, {0, 1}, {.5f, 1}}},
        FillCase{"QuarterFromRightAnticlockwise",
                 0.25f,
                 FillOrigin::Right,
                 false,
                 {{.5f, .5f}, {1, .5f}, {1, 1}, {.5f, 1}}},
        FillCase{"EighthEndsOnACorner", 0.125f, FillOrigin::Left, false, {{.5f, .5f}, {0, .5f}, {0, 0}}},
        FillCase{"Full",
                 1,
                 FillOrigin::Top,
                 true,
                 {{.5f, .5f}, {.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {.5f, 1}}}),
    [](const auto& info) { return info.param.name; });

// Sums the triangles between fan[0] and each pair of neighbouring points. Taking absolute values
// lets both windings count as positive; fewer than three points give 0.
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

// Lines from the centre to the corners and side middles cut the unit square into eight triangles
// of 0.5 * 0.5 / 2 = 0.125. Between those lines, a share of the angle is not the same share of the
// area.
TEST(RadialFillArea, CoversTheFilledShareAtEveryEighth) {
    for (FillOrigin origin : {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left})
        for (bool clockwise : {true, false})
            for (int eighths = 1; eighths <= 8; ++eighths)
                EXPECT_NEAR(FanArea(RadialFillPolygon(eighths / 8.0f, origin, clockwise)), eighths / 8.0f,
                            1e-5)
                    << eighths << "/8 from origin " << static_cast<int>(origin)
                    << (clockwise ? " clockwise" : "");
}

} // namespace
