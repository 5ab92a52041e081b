/*
 * Checks Evaluate against tables of expected curve values, so that a changed easing formula shows
 * up as a failed row named after its curve. One parameterised test does the work:
 * MatchesReferenceValues samples the row's curve at five points over 1 s and, unless the row opts
 * out, again over 2.5 s. Two instantiations feed it, one with the default parameters and one that
 * sets overshoot, amplitude, flash count, weight or period. Rows are aggregates, so the order of
 * EaseCase's fields fixes the order of the numbers in them.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

// Reference values of each curve at a quarter of the way, computed from the published equations
// (in their closed forms) with the default overshoot 1.70158 and the default elastic period.
struct EaseCase {
    Ease ease;
    const char* name;
    // Matched by index with `quarters`. Values may leave 0..1: InBack dips to -0.087698 at the
    // half and OutBack rises to 1.087697, so Evaluate must not clamp its result.
    std::array<float, 5> expected; // at 0, 0.25, 0.5, 0.75 and 1 of the duration
    // The meaning depends on the ease: flash rows pass their count here, InBack its overshoot,
    // OutElastic its amplitude. With overshoot 3, InBack at 0.5 is 0.25 * (4 * 0.5 - 3) = -0.25.
    // An elastic amplitude below 1 counts as 1, so 0.5 gives 1 - 2^-2.5 * 0.5 = 0.911612 at 0.25.
    float overshootOrAmplitude = DefaultOvershootOrAmplitude;
    // Flash rows use this slot for the weight: with four flashes, 0.5 gives peaks of 0.75 and 0.5,
    // while -0.5 gives 0.75 and 1. The OutElastic row that passes 0 must match at both durations,
    // so 0 stands for a period that scales with the duration.
    float period = DefaultPeriod;
    // A period of 0.5 s swings twice in 1 s but five times in 2.5 s, so the same fraction of the
    // duration gives another value and only the 1 s check can hold.
    bool independentOfDuration = true; // false where an elastic period is given, in seconds
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// EaseCase; without it a failure would print the row as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.name;
}

// These are exact in binary, as are their products with 2.5 (0.25 * 2.5 = 0.625), so both passes
// ask for the same fraction. The ends matter because the exponential formula alone misses them: at
// time 0 it gives 2^-10 = 0.000977, far outside the tolerance, where InExpo must give 0.
constexpr std::array<float, 5> quarters = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, MatchesReferenceValues) {
    const EaseCase& c = GetParam();
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        // An absolute tolerance suits expected values that are rounded to six decimals and are
        // sometimes 0.
        EXPECT_NEAR(Evaluate(c.ease, quarters[i], 1.0f, c.overshootOrAmplitude, c.period), c.expected[i],
                    2e-5f)
            << "at " << quarters[i];
        if (!c.independentOfDuration)
            continue;
        EXPECT_NEAR(Evaluate(c.ease, quarters[i] * 2.5f, 2.5f, c.overshootOrAmplitude, c.period),
                    c.expected[i], 2e-5f)
            << "at " << quarters[i] << " of 2.5 s";
    }
}

// Outside the elastic curves an Out row mirrors its In row, which helps to check an edited number:
// OutQuad at 0.25 is 1 - InQuad at 0.75 = 1 - 0.5625 = 0.4375. The lambda makes `name` part of the
// test name, so it must be unique within the instantiation and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    StandardSet, EaseCurveTest,
    ::testing::Values(
        EaseCase{Ease::Linear, "Linear", {0.0f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
        EaseCase{Ease::InSine, "InSine", {0.0f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
        EaseCase{Ease::OutSine, "OutSine", {0.0f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
        EaseCase{Ease::InOutSine, "InOutSine", {0.0f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
        EaseCase{Ease::InQuad, "InQuad", {0.0f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
        EaseCase{Ease::OutQuad, "OutQuad", {0.0f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
        EaseCase{Ease::InOutQuad, "InOutQuad", {0.0f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
        EaseCase{Ease::InCubic, "InCubic", {0.0f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
        EaseCase{Ease::OutCubic, "OutCubic", {0.0f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
        EaseCase{Ease::InOutCubic, "InOutCubic", {0.0f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
        EaseCase{Ease::InQuart, "InQuart", {0.0f, 0.003906f, 0.062500f, 0.316406f, 1.000000f}},
        EaseCase{Ease::OutQuart, "OutQuart", {0.0f, 0.683594f, 0.937500f, 0.996094f, 1.000000f}},
        EaseCase{Ease::InOutQuart, "InOutQuart", {0.0f, 0.031250f, 0.500000f, 0.968750f, 1.000000f}},
        EaseCase{Ease::InQuint, "InQuint", {0.0f, 0.000977f, 0.031250f, 0.237305f, 1.000000f}},
        EaseCase{Ease::OutQuint, "OutQuint", {0.0f, 0.762695f, 0.968750f, 0.999023f, 1.000000f}},
        EaseCase{Ease::InOutQuint, "InOutQuint", {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
        EaseCase{Ease::InExpo, "InExpo", {0.0f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
        EaseCase{Ease::OutExpo, "OutExpo", {0.0f, 0.823223f, 0.968750f, 0.994476f, 1.000000f}},
        EaseCase{Ease::InOutExpo, "InOutExpo", {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
        EaseCase{Ease::InCirc, "InCirc", {0.0f, 0.031754f, 0.133975f, 0.338562f, 1.000000f}},
        EaseCase{Ease::OutCirc, "OutCirc", {0.0f, 0.661438f, 0.866025f, 0.968246f, 1.000000f}},
        EaseCase{Ease::InOutCirc, "InOutCirc", {0.0f, 0.066987f, 0.500000f, 0.933013f, 1.000000f}},
        EaseCase{Ease::InElastic, "InElastic", {0.0f, -0.005524f, -0.052884f, -0.122379f, 1.000000f}},
        EaseCase{Ease::OutElastic, "OutElastic", {0.0f, 0.700844f, 0.978366f, 1.005524f, 1.000000f}},
        EaseCase{Ease::InOutElastic, "InOutElastic", {0.0f, 0.025797f, 0.500000f, 1.001858f, 1.000000f}},
        EaseCase{Ease::InBack, "InBack", {0.0f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
        EaseCase{Ease::OutBack, "OutBack", {0.0f, 0.817410f, 1.087697f, 1.064137f, 1.000000f}},
        EaseCase{Ease::InOutBack, "InOutBack", {0.0f, -0.099682f, 0.500000f, 1.099682f, 1.000000f}},
        EaseCase{Ease::InBounce, "InBounce", {0.0f, 0.027344f, 0.234375f, 0.527344f, 1.000000f}},
        EaseCase{Ease::OutBounce, "OutBounce", {0.0f, 0.472656f, 0.765625f, 0.972656f, 1.000000f}},
        EaseCase{Ease::InOutBounce, "InOutBounce", {0.0f, 0.117188f, 0.500000f, 0.882812f, 1.000000f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The flash forms run `count` times between start and end; a weight fades (above 0) or grows (below 0)
// the flashes. Values worked out by hand from the step arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Parameters, EaseCurveTest,
    ::testing::Values(EaseCase{Ease::Flash, "FlashTwiceEndsAtStart", {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, 2, 0},
                      EaseCase{Ease::Flash, "FlashThriceEndsAtEnd", {0.0f, 0.75f, 0.5f, 0.25f, 1.0f}, 3, 0},
                      EaseCase{Ease::InFlash, "InFlashTwice", {0.0f, 0.25f, 1.0f, 0.25f, 0.0f}, 2, 0},
                      EaseCase{Ease::OutFlash, "OutFlashTwice", {0.0f, 0.75f, 1.0f, 0.75f, 0.0f}, 2, 0},
                      EaseCase{Ease::InOutFlash, "InOutFlashTwice", {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, 2, 0},
                      EaseCase{Ease::Flash, "FlashFourFading", {0.0f, 0.75f, 0.0f, 0.5f, 0.0f}, 4, 0.5f},
                      EaseCase{Ease::Flash, "FlashFourGrowing", {0.0f, 0.75f, 0.0f, 1.0f, 0.0f}, 4, -0.5f},
                      EaseCase{Ease::InBack, "InBackOvershoot3", {0.0f, -0.125f, -0.25f, 0.0f, 1.0f}, 3, 0},
                      EaseCase{Ease::OutElastic,
                               "OutElasticAmplitudeBelowOne",
                               {0.0f, 0.911612f, 1.015625f, 1.005524f, 1.0f},
                               0.5f,
                               0},
                      EaseCase{Ease::OutElastic,
                               "OutElasticPeriodHalf",
                               {0.0f, 1.176777f, 0.968750f, 1.005524f, 1.0f},
                               DefaultOvershootOrAmplitude,
                               0.5f,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
