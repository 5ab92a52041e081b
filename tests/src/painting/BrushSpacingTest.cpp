/*
 * Checks how a brush thins a finger's path into drawn points. A test sets the spacing fields on
 * the shared brush asset, opens a stroke with StartStroke and then feeds points through
 * ProccessPoint, whose result tells whether the point was drawn. RecordingBrush keeps the drawn
 * positions in order, beginning with the stroke's first point, while a PointCommand carries the
 * position drawn for it and the one drawn before it. The parameterised suites cover the fixed
 * spacing, the spacing that depends on speed, and moves that span several spacings.
 */
#include "engine/core/Scene.h"
#include "tests/src/painting/RecordingBrush.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tintwell {
namespace {

using engine::Vector3;

// The brush and the fixture share one asset, so a test can change the asset's fields after
// construction and the brush works with the new values. The part belongs to the scene, so the raw
// pointer is not freed here.
class BrushSpacingTest : public ::testing::Test {
protected:
    BrushSpacingTest() {
        brush.brushAsset = asset;
        part = scene.CreateObject("Part");
    }

    void StartStroke(Vector3 at) {
        brush.ProccessStroke(std::make_shared<StrokeCommand>("Test", part, at, engine::Color::White()), part);
    }
    // Returns whether the point was drawn. The command is gone when this returns, so a test that
    // looks at a point's DrawnPoint or PreviousDrawnPoint has to build the command itself.
    bool Move(Vector3 to, float speed = 0) {
        PointCommand point(to, speed);
        return brush.ProccessPoint(point);
    }

    engine::Scene scene;
    engine::Object* part;
    std::shared_ptr<PaintBrushAsset> asset = std::make_shared<PaintBrushAsset>();
    RecordingBrush brush;
};

TEST_F(BrushSpacingTest, APointBeforeAnyStrokeIsRefused) {
    EXPECT_FALSE(Move({5, 5, 0}));
    EXPECT_TRUE(brush.drawn.empty());
}

TEST_F(BrushSpacingTest, TheFirstPointIsDrawnWhereTheFingerCameDown) {
    StartStroke({2, 3, 0});
    EXPECT_EQ(brush.drawn, (std::vector<Vector3>{{2, 3, 0}}));
    EXPECT_EQ(brush.CurrentStrokeCommand()->DrawnPoint(), (Vector3{2, 3, 0}));
    EXPECT_EQ(brush.CurrentStrokeCommand()->RootItem(), part);
    EXPECT_EQ(brush.LastDrawnPoint(), (Vector3{2, 3, 0}));
}

// Distances are measured from the last drawn point, in all three coordinates.
struct SpacingCase {
    const char* name;
    Vector3 move;
    bool drawn;
};

class MinimumDistanceTest : public BrushSpacingTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(MinimumDistanceTest, DrawsAtOrBeyondTheSpacingOnly) {
    asset->minDrawDistance = 0.5f;
    StartStroke({1, 1, 0});
    EXPECT_EQ(Move(GetParam().move), GetParam().drawn);
}

// The stroke starts at (1, 1, 0) with a spacing of 0.5. A float holds 1.5 and 0.5 exactly, so the
// first case really tests equality. The diagonal moves 0.36 on each axis, less than the spacing,
// but its length is about 0.509, so it is drawn; comparing axis by axis would fail here.
INSTANTIATE_TEST_SUITE_P(Cases, MinimumDistanceTest,
                         ::testing::Values(SpacingCase{"exactly", {1.5f, 1, 0}, true},
                                           SpacingCase{"aHairCloser", {1.4999f, 1, 0}, false},
                                           SpacingCase{"diagonal", {1.36f, 1.36f, 0}, true},
                                           SpacingCase{"alongZ", {1, 1, 0.5f}, true},
                                           SpacingCase{"same", {1, 1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrushSpacingTest, ASkippedPointLeavesTheNextMeasuredFromTheSameDrawnPoint) {
    asset->minDrawDistance = 0.5f;
    StartStroke({0, 0, 0});
    PointCommand skipped({0.3f, 0, 0}, 0);
    EXPECT_FALSE(brush.ProccessPoint(skipped));
    // A skipped point still learns where the last drawn one was, while its own DrawnPoint keeps
    // the zero it started with.
    EXPECT_EQ(skipped.PreviousDrawnPoint(), (Vector3{0, 0, 0}));
    EXPECT_EQ(skipped.DrawnPoint(), Vector3{});
    // 0.2 from the skipped point but 0.5 from the last drawn one.
    PointCommand next({0.5f, 0, 0}, 0);
    EXPECT_TRUE(brush.ProccessPoint(next));
    EXPECT_EQ(next.PreviousDrawnPoint(), (Vector3{0, 0, 0}));
    EXPECT_EQ(next.DrawnPoint(), (Vector3{0.5f, 0, 0}));
}

struct DynamicCase {
    const char* name;
    float speed;
    float spacing;
};

class DynamicSpacingTest : public BrushSpacingTest, public ::testing::WithParamInterface<DynamicCase> {};

TEST_P(DynamicSpacingTest, AppliesFromTheSlowSpeedThresholdOn) {
    asset->useDynamicFillRate = true;
    asset->slowSpeedThreshold = 0.3f;
    asset->minDrawDistance = 0.1f;
    asset->minDrawDistanceAtHighSpeed = 1;
    StartStroke({5, 5, 0});
    Move({9, 5, 0}, GetParam().speed);
    EXPECT_FLOAT_EQ(brush.CurrentMinDrawDistance(), GetParam().spacing);
}

// The expected values fit a spacing that starts at 0 and moves towards the high-speed spacing by
// the share the speed gives: 0 + 0.3 * (1 - 0) = 0.3 at the threshold. A speed of 2 counts as a
// full step and ends at 1 without overshooting. Just below the threshold the fixed 0.1 applies.
INSTANTIATE_TEST_SUITE_P(Cases, DynamicSpacingTest,
                         ::testing::Values(DynamicCase{"atThreshold", 0.3f, 0.3f},
                                           DynamicCase{"justBelow", 0.2999f, 0.1f},
                                           DynamicCase{"fullSpeed", 1, 1}, DynamicCase{"beyondFull", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrushSpacingTest, DynamicSpacingMovesTowardsTheHighSpeedSpacingAtEveryPointSkippedOrNot) {
    asset->useDynamicFillRate = true;
    asset->minDrawDistanceAtHighSpeed = 1;
    StartStroke({5, 5, 0});
    // Each point covers half of what is left to 1: 0.5, then 0.5 + 0.5 * 0.5 = 0.75, then 0.875,
    // then 0.9375.
    const std::vector<float> expected{0.5f, 0.75f, 0.875f, 0.9375f};
    std::vector<float> spacings;
    for (int i = 0; i < 4; ++i) {
        Move({5, 5.01f, 0}, 0.5f); // always too close: skipped
        spacings.push_back(brush.CurrentMinDrawDistance());
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(spacings[i], expected[i]) << "point " << i;
    // The one drawn point is the stroke's start, so the spacing grew on skipped points alone.
    EXPECT_EQ(brush.drawn.size(), 1u);
}

TEST_F(BrushSpacingTest, SpacingCarriesOverToTheNextStrokeAndFallsBackWhenSlow) {
    asset->useDynamicFillRate = true;
    asset->minDrawDistance = 0.1f;
    StartStroke({5, 5, 0});
    Move({9, 5, 0}, 0.5f);
    // A new stroke does not reset the spacing: it is still 0.5 here, and the next fast point goes
    // on to 0.75.
    StartStroke({5, 5, 0});
    EXPECT_FLOAT_EQ(brush.CurrentMinDrawDistance(), 0.5f);
    Move({9, 5, 0}, 0.5f);
    EXPECT_FLOAT_EQ(brush.CurrentMinDrawDistance(), 0.75f);
    // One slow point brings back the fixed spacing at once, with no gradual return.
    Move({9, 6, 0}, 0.1f);
    EXPECT_FLOAT_EQ(brush.CurrentMinDrawDistance(), 0.1f);
}

// A move far beyond the spacing: a stamping brush lays stamps at the spacing all the way, ending at the
// finger or, filling empty spaces, at the last whole spacing; a joining brush draws one line to it.
struct FarMoveCase {
    const char* name;
    bool fillEmptySpaces;
    bool connectPoints;
    std::vector<float> drawnX;
};

class FarMoveTest : public BrushSpacingTest, public ::testing::WithParamInterface<FarMoveCase> {};

TEST_P(FarMoveTest, LeavesNoGapBetweenSamples) {
    asset->fillEmptySpaces = GetParam().fillEmptySpaces;
    asset->connectPoints = GetParam().connectPoints;
    asset->minDrawDistance = 0.5f;
    StartStroke({10, 10, 0});
    PointCommand far({12.2f, 10, 0}, 0);
    EXPECT_TRUE(brush.ProccessPoint(far));
    // The extra one is the stroke's own first point at index 0, so the stamps of the move start at
    // index 1.
    ASSERT_EQ(brush.drawn.size(), GetParam().drawnX.size() + 1);
    for (std::size_t i = 0; i < GetParam().drawnX.size(); ++i) {
        EXPECT_FLOAT_EQ(brush.drawn[i + 1].x, GetParam().drawnX[i]) << "stamp " << i;
        EXPECT_FLOAT_EQ(brush.drawn[i + 1].y, 10);
    }
    // One command can lay several stamps. Its DrawnPoint is the last of them, 12 rather than the
    // finger's 12.2 when filling empty spaces, and its PreviousDrawnPoint is the point before the
    // whole move, not the last stamp but one.
    EXPECT_FLOAT_EQ(far.DrawnPoint().x, GetParam().drawnX.back());
    EXPECT_EQ(far.PreviousDrawnPoint(), (Vector3{10, 10, 0}));
    EXPECT_EQ(brush.LastDrawnPoint(), far.DrawnPoint());
}

// The move is 2.2 long: four whole spacings of 0.5, up to 12, and 0.2 left over. Stamping adds the
// finger's 12.2 as a shorter last step, filling stops at 12, and joining draws just the end of its
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FarMoveTest,
    ::testing::Values(FarMoveCase{"stamping", false, false, {10.5f, 11, 11.5f, 12, 12.2f}},
                      FarMoveCase{"fillingEmptySpaces", true, false, {10.5f, 11, 11.5f, 12}},
                      FarMoveCase{"joining", false, true, {12.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrushSpacingTest, FillingEmptySpacesCatchesUpWithTheFingerAtTheNextMove) {
    asset->fillEmptySpaces = true;
    asset->minDrawDistance = 0.5f;
    StartStroke({10, 10, 0});
    Move({12.2f, 10, 0});
    EXPECT_FALSE(Move({12.3f, 10, 0})); // 0.3 beyond the last stamp at 12
    // The distance from 12 is now 0.6, room for one whole spacing, so the stamp lands at 12.5 and
    // not under the finger.
    EXPECT_TRUE(Move({12.6f, 10, 0}));
    EXPECT_FLOAT_EQ(brush.drawn.back().x, 12.5f);
}

TEST_F(BrushSpacingTest, FillingEmptySpacesNearTheWorldOriginTakesTheFingersPoint) {
    asset->fillEmptySpaces = true;
    asset->minDrawDistance = 0.5f;
    StartStroke({0.2f, 0, 0});
    // Whole spacings from 0.2 would end at 4.7, but a stroke that starts this close to the origin
    // takes the finger's own 5 as its last point. The other filling tests start at (10, 10), where
    // this does not happen.
    EXPECT_TRUE(Move({5, 0, 0}));
    EXPECT_EQ(brush.drawn.back(), (Vector3{5, 0, 0}));
}

TEST_F(BrushSpacingTest, AStrokeTakesThePreferredColourOrStaysWhite) {
    StartStroke({});
    EXPECT_EQ(brush.CurrentStrokeCommand()->StrokeColor(), engine::Color::White());
    auto red = std::make_shared<ColorDescriptor>();
    red->color = {1, 0, 0, 1};
    asset->SetPrefferedColor(red);
    // The colour is taken when a stroke starts, so a second stroke is needed to see the preferred
    // one replace the white that StartStroke passes in.
    StartStroke({});
    EXPECT_EQ(brush.CurrentStrokeCommand()->StrokeColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(brush.strokesStarted, 2);
}

} // namespace
} // namespace tintwell
