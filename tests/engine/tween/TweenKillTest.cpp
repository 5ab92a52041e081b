/*
 * Pins down what Kill leaves behind: the property's value, the completion callback, the returned
 * count and the state of other tweens. Tweens are killed by target or through a handle, before the
 * first update, part way through, and from a callback while Update is running. Probe records the
 * writes; its getter and setter point back at the probe, so it has to stay in place for as long as
 * its tween can run.
 */
#include "Probe.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace engine {
namespace {

using test::Probe;

// Only the addresses serve, as keys that tell two groups of tweens apart; the values are not read.
const int targetA = 1;
const int targetB = 2;

struct KillCase {
    const char* name;
    int loops;
    LoopType type;
    // Asks Kill to jump to the final value. An endless tween has none, so it stays at 1 and its
    // callback does not run.
    bool complete;
    float expected; // after 0.25 s of a linear 0 -> 4 tween over 1 s, and the kill
    bool callbackRuns;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(TweenKill, StopsEveryTweenOfTheTarget) {
    const KillCase& c = GetParam();
    TweenEngine tweens;
    Probe<float> p;
    Probe<float> delayed;
    Probe<float> other;
    int callbacks = 0;
    tweens.To(p.Getter(), p.Setter(), 4.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .SetTarget(&targetA)
        .OnComplete([&] { ++callbacks; });
    // The 10 s delay keeps this one from starting, so a write to `delayed` can come only from
    // Kill.
    tweens.To(delayed.Getter(), delayed.Setter(), 4.0f, 1.0f).SetTarget(&targetA).SetDelay(10);
    tweens.To(other.Getter(), other.Setter(), 4.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&targetB);
    tweens.Update(0.25f);
    ASSERT_TRUE(tweens.IsTweening(&targetA));

    // Both tweens of the target count, the delayed one too, whether they are completed or just
    // stopped.
    EXPECT_EQ(tweens.Kill(&targetA, c.complete), 2);
    EXPECT_FLOAT_EQ(p.value, c.expected);
    EXPECT_EQ(callbacks, c.callbackRuns ? 1 : 0);
    EXPECT_EQ(delayed.writes, c.complete ? std::vector<float>{4.0f} : std::vector<float>{})
        << "a tween still in its delay completes too when asked";
    EXPECT_FALSE(tweens.IsTweening(&targetA));

    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(p.value, c.expected) << "killed tweens never write again";
    EXPECT_FLOAT_EQ(other.value, 2.0f) << "another target's tween runs on";
    EXPECT_TRUE(tweens.IsTweening(&targetB));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TweenKill,
    ::testing::Values(KillCase{"WithoutCompleting", 1, LoopType::Restart, false, 1.0f, false},
                      KillCase{"Completing", 1, LoopType::Restart, true, 4.0f, true},
                      KillCase{"CompletingAnEvenYoyo", 2, LoopType::Yoyo, true, 0.0f, true},
                      KillCase{"EndlessStopsWhereItIs", -1, LoopType::Restart, true, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No Update runs here, so Kill alone has to produce the result. The yoyo goes from 1 to 5 and back
// to 1; the second tween then adds 2 in each of its three loops, 1 + 3 * 2 = 7.
TEST(TweenKillBeforeStart, CompletingANewTweenJumpsToItsFinalValue) {
    TweenEngine tweens;
    Probe<float> p;
    p.value = 1;
    bool completed = false;
    tweens.To(p.Getter(), p.Setter(), 5.0f, 1.0f)
        .SetLoops(2, LoopType::Yoyo)
        .SetTarget(&targetA)
        .OnComplete([&] { completed = true; });
    tweens.To(p.Getter(), p.Setter(), 2.0f, 1.0f)
        .SetRelative()
        .SetLoops(3, LoopType::Incremental)
        .SetTarget(&targetB);
    tweens.Kill(&targetA, true);
    EXPECT_FLOAT_EQ(p.value, 1.0f) << "an even yoyo ends where it started";
    EXPECT_TRUE(completed);
    tweens.Kill(&targetB, true);
    EXPECT_FLOAT_EQ(p.value, 7.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Even a zero duration writes nothing before an update, and Kill without its second argument does
// not complete.
TEST(TweenKillBeforeStart, KillingWithoutCompletingLeavesThePropertyAlone) {
    TweenEngine tweens;
    Probe<float> p;
    tweens.To(p.Getter(), p.Setter(), 5.0f, 0.0f).SetTarget(&targetA);
    EXPECT_EQ(tweens.Kill(&targetA), 1);
    tweens.Update(1.0f);
    EXPECT_TRUE(p.writes.empty());
}

// Both tweens share targetA, so a handle that killed by target would stop `q` as well.
TEST(TweenKillBeforeStart, HandleKillsItsOwnTweenOnly) {
    TweenEngine tweens;
    Probe<float> p;
    Probe<float> q;
    auto first = tweens.To(p.Getter(), p.Setter(), 5.0f, 1.0f).SetTarget(&targetA);
    tweens.To(q.Getter(), q.Setter(), 5.0f, 1.0f).SetTarget(&targetA);
    first.Kill();
    tweens.Update(1.0f);
    EXPECT_TRUE(p.writes.empty());
    EXPECT_FLOAT_EQ(q.value, 5.0f);
}

// The engine must cope with tweens being killed and added while its Update runs. `q` gets one
// step, 9 / 5 * 0.5 = 0.9, and then holds. The new tween starts from 1 and reaches 1 + 2 * 0.5 = 2
// in the second update.
TEST(TweenKillFromCallbacks, ACallbackMayKillAndStartTweens) {
    TweenEngine tweens;
    Probe<float> p;
    Probe<float> q;
    tweens.To(q.Getter(), q.Setter(), 9.0f, 5.0f).SetTarget(&targetB).SetEase(Ease::Linear);
    tweens.To(p.Getter(), p.Setter(), 1.0f, 0.5f).OnComplete([&] {
        tweens.Kill(&targetB);
        tweens.To(p.Getter(), p.Setter(), 3.0f, 1.0f).SetEase(Ease::Linear);
    });
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value, 1.0f) << "the tween started in the callback waits for the next update";
    EXPECT_FLOAT_EQ(q.value, 0.9f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    EXPECT_FLOAT_EQ(q.value, 0.9f);
}

} // namespace
} // namespace engine
