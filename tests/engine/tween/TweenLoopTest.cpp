/*
 * Samples looping tweens at fixed steps and compares the whole path, so that the value at each
 * turn is checked along with the end. LoopCase rows drive one parameterised test through the loop
 * types; two further tests cover how a yoyo uses its ease and how a delay combines with loops.
 */
#include "Probe.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace engine {
namespace {

using test::Probe;

// A linear tween from 0 to 4 over 1 s, sampled every 0.25 s.
struct LoopCase {
    const char* name;
    // 0 counts as one loop, and -1 never completes.
    int loops;
    LoopType type;
    // Each entry stands for one update, so the length sets the run time. Finite rows carry one
    // entry beyond the end, to show that the value holds and completion is not repeated. At a turn
    // a restart already shows the new loop: after 1 s it reads 0, not 4, yet the last loop ends on
    // 4.
    std::vector<float> samples;
    bool completes;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, RunsEachRepetitionAsItsTypeSays) {
    const LoopCase& c = GetParam();
    TweenEngine tweens;
    Probe<float> p;
    int completions = 0;
    auto tween = tweens.To(p.Getter(), p.Setter(), 4.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        tweens.Update(0.25f);
        seen.push_back(p.value);
    }
    // Exact comparison works because the quarter steps and these whole values have exact binary
    // forms.
    EXPECT_EQ(seen, c.samples);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    EXPECT_EQ(tween.IsActive(), !c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartTwice", 2, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4, 4}, true},
        LoopCase{"YoyoTwiceEndsAtStart", 2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 0}, true},
        LoopCase{"YoyoThriceEndsAtEnd", 3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 4}, true},
        LoopCase{
            "IncrementalThrice", 3, LoopType::Incremental, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}, true},
        LoopCase{"ZeroLoopsRunOnce", 0, LoopType::Yoyo, {1, 2, 3, 4, 4}, true},
        LoopCase{"EndlessRestart", -1, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}, false},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The way back reads the same curve at 1 - 0.25 = 0.75, giving 0.5625; easing afresh from 1 to 0
// would give 0.9375.
TEST(TweenLoopsEase, YoyoRunsTheCurveBackwards) {
    TweenEngine tweens;
    Probe<float> p;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.0625f);
    tweens.Update(1.0f); // 0.25 s into the way back: mirrors the way out
    EXPECT_FLOAT_EQ(p.value, 0.5625f);
}

TEST(TweenLoopsEase, DelayIsNotRepeated) {
    TweenEngine tweens;
    Probe<float> p;
    tweens.To(p.Getter(), p.Setter(), 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2);
    tweens.Update(0.75f);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    // Now 1.25 s past the delay, so 0.25 s into the second loop; a repeated delay would still be
    // running.
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    tweens.Update(0.75f);
    EXPECT_FLOAT_EQ(p.value, 4.0f);
}

} // namespace
} // namespace engine
