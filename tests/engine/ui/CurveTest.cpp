/*
 * Checks the value of a Curve between, at and beyond its keys, with a table of curves, times and
 * expected results. A separate test covers how AddKey orders and replaces keys.
 */
#include "engine/ui/Curve.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, GivesTheValueAtATime) {
    EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().expected, 1e-4);
}

// Smooth segments here follow 3t² - 2t³, flat at both keys. Time 0.45 is t = 0.9 of the way to the
// peak, which gives 2.43 - 1.458 = 0.972.
const Curve peak{{0, 0, KeyMode::Smooth}, {0.5f, 1, KeyMode::Smooth}, {1, 0, KeyMode::Smooth}};
const Curve rampUpDown{{0, 0, KeyMode::Linear}, {0.5f, 1, KeyMode::Linear}, {1, 0, KeyMode::Linear}};

// Linear values follow the share of the range covered: time 5 in -10..10 gives 15 / 20 = 0.75.
// Times outside the keys take the nearest end's value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluation,
    ::testing::Values(CurveCase{"LinearMidway", Curve::Linear(0, 2, 1, 4), 0.25f, 2.5f},
                      CurveCase{"LinearOverAnyRange", Curve::Linear(-10, 0, 10, 1), 5, 0.75f},
                      CurveCase{"HoldsTheFirstValueBefore", Curve::Linear(0, 2, 1, 4), -3, 2},
                      CurveCase{"HoldsTheLastValueAfter", Curve::Linear(0, 2, 1, 4), 7, 4},
                      CurveCase{"Constant", Curve::Constant(0.3f), 0.8f, 0.3f},
                      CurveCase{"EmptyIsZero", Curve{}, 0.5f, 0},
                      CurveCase{"SmoothEndsEaseIn", Curve{{0, 0}, {1, 1}}, 0.25f, 0.15625f},
                      CurveCase{"SmoothPeakAtItsKey", peak, 0.5f, 1},
                      CurveCase{"SmoothPeakIsRoundedNearTheKey", peak, 0.45f, 0.972f},
                      CurveCase{"LinearPeakIsSharp", rampUpDown, 0.45f, 0.9f},
                      CurveCase{"LinearDescent", rampUpDown, 0.75f, 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST(CurveTest, AddingAKeyKeepsTheKeysInTimeOrderAndReplacesOneAtTheSameTime) {
    Curve curve;
    curve.AddKey({1, 10, KeyMode::Linear});
    curve.AddKey({0, 0, KeyMode::Linear});
    // Replaces the first key, whose time is the same. Halfway from 0 to the new 20 is 10; the old
    // value would give 5.
    curve.AddKey({1, 20, KeyMode::Linear});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_NEAR(curve.Evaluate(0.5f), 10, 1e-4);
}

} // namespace
