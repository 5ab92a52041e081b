/*
 * Drives a bare TweenEngine with chosen time steps and checks when a tween writes, which start it
 * counts from and where it ends. A tween takes its start from the getter once its delay is over,
 * or from From, which writes at once. Where the ease is linear, an expected value is start + (end
 * - start) * elapsed / duration, with the delay left out of the elapsed time. Rotation tweens
 * differ only in the end they aim for, which the angle cases compare with a plain vector tween.
 */
#include "Probe.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

using test::Probe;

TEST(TweenTiming, ReachesTheEndAfterItsDurationThenCompletesOnce) {
    TweenEngine tweens;
    Probe<float> p;
    int completions = 0;
    auto tween = tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        EXPECT_FLOAT_EQ(p.value, 10.0f) << "the end value is set before the callbacks run";
        ++completions;
    });
    // Six steps make 1.5 s, so the last two fall after the end and must add neither a write nor a
    // callback.
    for (int i = 0; i < 6; ++i)
        tweens.Update(0.25f);
    EXPECT_EQ(p.writes, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTiming, UsesTheDefaultEaseWhenNoneIsSet) {
    TweenEngine tweens;
    Probe<float> p;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f);
    tweens.Update(0.5f);
    // 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(p.value, 0.75f); // OutQuad
}

// Has no general definition, so a type added to ValueTypes without its own start, end and middle
// fails to compile.
template <class T>
struct Halfway;
template <>
struct Halfway<float> {
    static constexpr float start = 2, end = 4, middle = 3;
};
template <>
struct Halfway<Vector2> {
    // The components move in opposite directions and by different amounts, so a skipped or swapped
    // one shows in `middle`.
    static constexpr Vector2 start{0, 10}, end{4, -10}, middle{2, 0};
};
template <>
struct Halfway<Vector3> {
    static constexpr Vector3 start{1, 2, 3}, end{3, 6, 9}, middle{2, 4, 6};
};
template <>
struct Halfway<Color> {
    // Blue has equal ends and must stay at 0.5 while the other channels, alpha included, move.
    static constexpr Color start{0, 1, 0.5f, 0}, end{1, 0, 0.5f, 1}, middle{0.5f, 0.5f, 0.5f, 0.5f};
};

template <class T>
class TweenValueTypes : public ::testing::Test {};
using ValueTypes = ::testing::Types<float, Vector2, Vector3, Color>;
TYPED_TEST_SUITE(TweenValueTypes, ValueTypes);

TYPED_TEST(TweenValueTypes, InterpolatesEveryComponent) {
    TweenEngine tweens;
    Probe<TypeParam> p;
    p.value = Halfway<TypeParam>::start;
    tweens.To(p.Getter(), p.Setter(), Halfway<TypeParam>::end, 2.0f).SetEase(Ease::Linear);
    tweens.Update(1.0f);
    // Exact equality holds because these starts, ends and midpoints have exact binary forms.
    EXPECT_EQ(p.value, Halfway<TypeParam>::middle);
    tweens.Update(1.0f);
    EXPECT_EQ(p.value, Halfway<TypeParam>::end);
}

TEST(TweenTiming, DelayHoldsTheStartAndReadsTheStartValueWhenItEnds) {
    TweenEngine tweens;
    Probe<float> p;
    tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Update(0.25f);
    EXPECT_TRUE(p.writes.empty());
    p.value = 6;         // changed by someone else during the delay: the tween starts from here
    tweens.Update(0.5f); // 0.25 s past the delay
    // 6 + (10 - 6) * 0.25 = 7; a start read when the tween was created would give 2.5.
    EXPECT_FLOAT_EQ(p.value, 7.0f);
    tweens.Update(0.75f);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
}

TEST(TweenTiming, FromValueIsAppliedAtOnceAndHeldThroughTheDelay) {
    TweenEngine tweens;
    Probe<float> p;
    p.value = 100;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).From(0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(p.value, 0.1f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value, 0.1f);
    // The previous step ended exactly with the delay, at progress 0. This one reaches the half:
    // 0.1 + 0.9 * 0.5 = 0.55.
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value, 0.55f);
}

struct RelativeCase {
    const char* name;
    bool from;
    // 5 + 3 = 8 from the current value, and -2 + 3 = 1 when From gives the start. From's value is
    // absolute even in a relative tween; taken as an offset it would end at 5 - 2 + 3 = 6.
    float expectedEnd;
};

void PrintTo(const RelativeCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenRelative : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(TweenRelative, EndIsAnOffsetFromTheStart) {
    TweenEngine tweens;
    Probe<float> p;
    p.value = 5;
    auto tween = tweens.To(p.Getter(), p.Setter(), 3.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    // From comes after SetRelative, so that earlier call must not fix the end from the current
    // value.
    if (GetParam().from)
        tween.From(-2.0f);
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(p.value, GetParam().expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(Starts, TweenRelative,
                         ::testing::Values(RelativeCase{"FromCurrentValue", false, 8.0f},
                                           RelativeCase{"FromGivenValue", true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenTiming, ZeroDurationLandsAtTheNextUpdate) {
    TweenEngine tweens;
    Probe<Color> p;
    p.value = {1, 1, 1, 1};
    bool completed = false;
    tweens.To(p.Getter(), p.Setter(), Color{1, 1, 1, 0.5f}, 0.0f).OnComplete([&] { completed = true; });
    EXPECT_EQ(p.value, (Color{1, 1, 1, 1}));
    // A step of 0 is enough to finish, so progress cannot come from plain division, which would be
    // 0 / 0 here.
    tweens.Update(0.0f);
    EXPECT_EQ(p.value, (Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(completed);
}

struct RotationCase {
    const char* name;
    Vector3 start;
    Vector3 end;
    Vector3 halfway;
    // Not wrapped into 0..360, because the end becomes the start plus the shortest turn. From 350
    // to 10 that turn is +20, giving 360 at the half and 370 at the end.
    Vector3 final;
};

void PrintTo(const RotationCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(TweenRotation, TurnsTheShortestWay) {
    const RotationCase& c = GetParam();
    TweenEngine tweens;
    Probe<Vector3> p;
    tweens.ToRotation(p.Getter(), p.Setter(), c.end, 1.0f).From(c.start).SetEase(Ease::Linear);
    tweens.Update(0.5f);
    // y is 0 in each row, so x and z are enough to compare.
    EXPECT_NEAR(p.value.z, c.halfway.z, 1e-4f);
    EXPECT_NEAR(p.value.x, c.halfway.x, 1e-4f);
    tweens.Update(0.5f);
    EXPECT_NEAR(p.value.z, c.final.z, 1e-4f);
    EXPECT_NEAR(p.value.x, c.final.x, 1e-4f);
}

// 810 is two full turns plus 90, so only the 90 is turned. In the last row x would go down by 340,
// which becomes 20 upwards, from 170 to 190; z is exactly half a turn and keeps its upward
// direction, from 20 to 200.
INSTANTIATE_TEST_SUITE_P(
    Angles, TweenRotation,
    ::testing::Values(RotationCase{"AcrossZeroUpwards", {0, 0, 350}, {0, 0, 10}, {0, 0, 360}, {0, 0, 370}},
                      RotationCase{"AcrossZeroDownwards", {0, 0, 10}, {0, 0, 350}, {0, 0, 0}, {0, 0, -10}},
                      RotationCase{"NeverMoreThanAFullTurn", {0, 0, 0}, {0, 0, 810}, {0, 0, 45}, {0, 0, 90}},
                      RotationCase{
                          "EachAxisOnItsOwn", {170, 0, 20}, {-170, 0, 200}, {180, 0, 110}, {190, 0, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TweenTiming, PlainVectorTweenOfAnglesGoesTheLongWay) {
    TweenEngine tweens;
    Probe<Vector3> p;
    tweens.To(p.Getter(), p.Setter(), Vector3{0, 0, 10}, 1.0f).From({0, 0, 350}).SetEase(Ease::Linear);
    // Halfway between 350 and 10 the plain tween is at 180, where ToRotation would be at 360.
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value.z, 180.0f);
}

TEST(TweenTiming, HandleOutlivesItsTween) {
    TweenEngine tweens;
    Probe<float> p;
    auto tween = tweens.To(p.Getter(), p.Setter(), 1.0f, 0.5f);
    tweens.Update(1.0f);
    ASSERT_FALSE(tween.IsActive());
    std::size_t writes = p.writes.size();
    // On a live tween From would write 7 at once, and Kill(true) would write the end value and run
    // the callback. On a finished one the calls still chain but have no effect.
    tween.SetDelay(1)
        .From(7.0f)
        .OnComplete([] { FAIL() << "a finished tween runs no more callbacks"; })
        .Kill(true);
    tweens.Update(1.0f);
    EXPECT_EQ(p.writes.size(), writes);
}

} // namespace
} // namespace engine
