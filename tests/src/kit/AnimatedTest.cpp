/*
 * Drives an Animated component through plays in a small scene and checks where its element's
 * position, rotation, scale and pivot stand after known amounts of time. The fixture builds one
 * element; tests hand it assets, start a play through Animate or by enabling it, then step frames
 * of a quarter second and read the transform back. Expected values follow from that step and the
 * assets' durations, so changing the step shifts most of them. A listener on the completion event
 * counts completions and notes the frame, so tests can check when a play ended as well as whether
 * it did.
 */
#include "kit/animated/Animated.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/RectTransform.h"
#include "painting/IAudioController.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintwell {
namespace {

using Direction = AnimationAsset::MoveDirection;

// Stands in for the scene's audio controller. It has to be a component as well as an
// IAudioController because the sound test adds it to a scene object and hands Animated no pointer
// to it.
class RecordingAudio : public engine::ComponentOf<RecordingAudio>, public IAudioController {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> effects;

    void PlayEffectSound(std::shared_ptr<const engine::AudioClip> clip) override { effects.push_back(clip); }
    void AddMusicSound(std::shared_ptr<const engine::AudioClip>) override {}
    void UpdateMusicVolume(const std::shared_ptr<const engine::AudioClip>&, float, bool) override {}
    void PlayBrushSound(const BrushBase*, float) override {}
    void StopBrusheSound(const BrushBase*) override {}
    // The qualified call matters: an unqualified GetLifetime() here would call this override again
    // without end.
    std::weak_ptr<engine::Lifetime> GetLifetime() const final { return engine::Component::GetLifetime(); }
};

// A base for tests that switch on just the parts they check. Scale has to be turned off by hand
// because a default asset animates it, and animateOnEnable so that plays start solely from
// Animate.
AnimationAsset NoParts() {
    AnimationAsset a;
    a.animateOnEnable = false;
    a.animateScale = false;
    return a;
}

class AnimatedTest : public ::testing::Test {
protected:
    AnimatedTest() {
        // A quarter second is exact in binary, so durations such as 0.5 and 0.75 end on whole
        // frames, without rounding drift.
        scene.GetTime().fixedStep = 0.25f;
        rect.SetAnchoredPosition({10, 20});
        animated = rect.GetObject().AddComponent<Animated>();
        // Registered before any listener a test adds. It captures this, which holds because the
        // scene that runs the component is a member of the same fixture.
        animated->onAnimationCompleted.AddListener([this] {
            ++completions;
            completedAtFrame = scene.GetTime().frameCount;
        });
    }

    // Replaces the whole list, leaving one asset at index 0. It starts no play, so a test of
    // automatic plays has to disable and re-enable the element around it.
    void Give(AnimationAsset asset) {
        animated->animationAsset = {std::make_shared<const AnimationAsset>(std::move(asset))};
    }
    // Each call to RunFrame moves the tweens on by fixedStep, so Frames(4) is one second of
    // animation.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(0);
    }
    float Scale() const { return rect.GetTransform().LocalScale().x; }
    float RotationZ() const { return rect.GetTransform().LocalEulerAngles().z; }

    // Declared before rect because members are initialised in this order and rect's initialiser
    // already needs the scene.
    engine::Scene scene;
    engine::RectTransform& rect = engine::RectTransform::Create(scene, "Element");
    Animated* animated = nullptr;
    int completions = 0;
    // Stays at -1 until a completion arrives. Frames count from 1 here: a play of one second
    // completes at frame 4.
    int completedAtFrame = -1;
};

struct PopCase {
    const char* name;
    bool backward;
    std::vector<float> scales; // at once, then after each of four frames
};

class PopTest : public AnimatedTest, public ::testing::WithParamInterface<PopCase> {};

// With the default one-second duration the scale covers 0.9 in four frames, 0.225 each: 0.1,
// 0.325, 0.55, 0.775, 1.0. Backward gives the same samples in reverse order.
TEST_P(PopTest, TheDefaultAssetPopsForwardAndShrinksBackward) {
    AnimationAsset pop;
    pop.animateOnEnable = false;
    Give(pop);
    animated->animateBackward = GetParam().backward;
    animated->Animate();
    // The first sample is taken before any frame, so Animate itself must put the element at its
    // start value.
    std::vector<float> seen{Scale()};
    for (int i = 0; i < 4; ++i) {
        // Checked before every frame, the fourth included, which pins the completion to the fourth
        // frame.
        EXPECT_EQ(completions, 0);
        Frames(1);
        seen.push_back(Scale());
    }
    // An assertion that stops the test, because the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(seen.size(), GetParam().scales.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], GetParam().scales[i], 1e-5f) << "sample " << i;
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().y, seen.back()) << "the scale is uniform";
}

INSTANTIATE_TEST_SUITE_P(Directions, PopTest,
                         ::testing::Values(PopCase{"Forward", false, {0.1f, 0.325f, 0.55f, 0.775f, 1.0f}},
                                           PopCase{"Backward", true, {1.0f, 0.775f, 0.55f, 0.325f, 0.1f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    Direction direction;
    engine::Vector2 atOnce;
    engine::Vector2 halfway;
};

class MoveTest : public AnimatedTest, public ::testing::WithParamInterface<MoveCase> {};

// Both kinds of start value are set, the single number and the vector, and they differ in y, so
// the results show which one was used: one-axis moves take -30, Both takes {-30, -60}. The other
// axis of a one-axis move must keep its captured value.
TEST_P(MoveTest, AMoveChangesOnlyTheCoordinatesOfItsDirection) {
    AnimationAsset move = NoParts();
    move.animatePosition = true;
    move.direction = GetParam().direction;
    move.setPositionFromValue = true;
    move.positionFromValue = -30;
    move.fromPosition = {-30, -60};
    move.positionDuration = 0.5f;
    Give(move);
    animated->Animate();
    EXPECT_EQ(rect.AnchoredPosition(), GetParam().atOnce);
    Frames(1);
    EXPECT_EQ(rect.AnchoredPosition(), GetParam().halfway);
    Frames(1);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{10, 20})) << "it ends where it was captured";
    EXPECT_EQ(completions, 1);
}

// Halfway is the mean of the start and the captured {10, 20}: -30 and 10 give -10 across, -30 and
// 20 give -5 down, and -60 and 20 give -20 for y in Both.
INSTANTIATE_TEST_SUITE_P(
    Directions, MoveTest,
    ::testing::Values(MoveCase{"Horizontal", Direction::Horizontal, {-30, 20}, {-10, 20}},
                      MoveCase{"Vertical", Direction::Vertical, {10, -30}, {10, -5}},
                      MoveCase{"Both", Direction::Both, {-30, -60}, {-10, -20}}),
    [](const auto& info) { return std::string(info.param.name); });

// Forward, x starts at 10 and ends at 10 + 40 = 50. Backward, the swap happens before the offset
// is applied: it starts at 40 and ends at 40 + 10 = 50, so both plays end at the same x.
TEST_F(AnimatedTest, RelativeEndsAreOffsetsFromTheStartAndBackwardPlaysSwapThem) {
    AnimationAsset nudge = NoParts();
    nudge.animatePosition = true;
    nudge.direction = Direction::Horizontal;
    nudge.setPositionEndValue = true;
    nudge.positionEndValue = 40;
    nudge.endValuesAreRelative = true;
    nudge.positionDuration = 0.25f;
    Give(nudge);
    animated->Animate();
    Frames(1);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50);
    animated->animateBackward = true;
    animated->Animate();
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 40) << "the end value is now the start";
    Frames(1);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50) << "and the captured x the offset";
}

struct TurnCase {
    const char* name;
    bool backward;
    bool contributeInBackwardRotation;
    float quarterWay;
};

class TurnTest : public AnimatedTest, public ::testing::WithParamInterface<TurnCase> {};

// One frame is a quarter of the default one-second turn. From 0 to 90 that gives 22.5; swapped,
// from 90 to 0, it gives 67.5. With the contribute flag off, a backward play turns exactly like a
// forward one.
TEST_P(TurnTest, ABackwardPlaySwapsTheTurnOnlyWhenTheRotationContributes) {
    AnimationAsset turn = NoParts();
    turn.animateRotation = true;
    turn.contributeInBackwardRotation = GetParam().contributeInBackwardRotation;
    turn.setRotationEndValue = true;
    turn.rotationEndValue = 90;
    Give(turn);
    animated->animateBackward = GetParam().backward;
    animated->Animate();
    Frames(1);
    EXPECT_NEAR(RotationZ(), GetParam().quarterWay, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Flags, TurnTest,
                         ::testing::Values(TurnCase{"Forward", false, true, 22.5f},
                                           TurnCase{"BackwardSwapped", true, true, 67.5f},
                                           TurnCase{"BackwardNotContributing", true, false, 22.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// From 350 to 10 the short way is 20 degrees, so halfway is 360, read as 0. Interpolating the
// plain numbers would give 180 instead.
TEST_F(AnimatedTest, ATurnTakesTheShortWayRound) {
    AnimationAsset turn = NoParts();
    turn.animateRotation = true;
    turn.setRotationFromValue = true;
    turn.rotationFromValue = 350;
    turn.setRotationEndValue = true;
    turn.rotationEndValue = 10;
    Give(turn);
    animated->Animate();
    Frames(2);
    EXPECT_NEAR(RotationZ(), 0, 1e-3f);
}

// No frame runs here, so both checks see what Animate did before returning, while the turn itself
// is still a second away.
TEST_F(AnimatedTest, ThePivotMovesBeforeADelayedTurnStarts) {
    AnimationAsset swing = NoParts();
    swing.animateRotation = true;
    swing.usePivot = true;
    swing.pivot = {0, 1};
    swing.useRotationDelay = true;
    swing.rotationDelay = 1;
    Give(swing);
    animated->Animate();
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.Pivot(), (engine::Vector2{0, 1}));
}

// The move ends at frame 2, the turn at frame 3 and the delayed scale at 0.75 + 0.25 = 1 second,
// frame 4. Two extra frames would expose a second completion.
TEST_F(AnimatedTest, APlayCompletesOnceWhenItsLastTweenCompletes) {
    AnimationAsset all;
    all.animateOnEnable = false;
    all.animatePosition = true;
    all.positionDuration = 0.5f;
    all.animateRotation = true;
    all.rotationDuration = 0.75f;
    all.scaleDuration = 0.25f;
    all.useScaleDelay = true;
    all.scaleDelay = 0.75f;
    Give(all);
    animated->Animate();
    Frames(6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 4);
}

// The order is the point: listeners run while the element is still active, and deactivation
// follows. This asset keeps the default animateOnEnable, so activating the element again starts a
// play at once, without a frame.
TEST_F(AnimatedTest, CompletionCanDeactivateTheElementAndEnablingReplaysTheFirstAsset) {
    AnimationAsset pop;
    pop.disableTargetOnCompleted = true;
    pop.scaleDuration = 0.25f;
    Give(pop);
    bool activeWhenRaised = false;
    animated->onAnimationCompleted.AddListener([&] { activeWhenRaised = rect.GetObject().ActiveSelf(); });
    animated->Animate();
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(activeWhenRaised);
    EXPECT_FALSE(rect.GetObject().ActiveSelf());
    rect.GetObject().SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 0.1f) << "enabling played the pop again";
}

// Completions are counted per component, not per play. The second play waits for one tween, and
// the first play's move, ending at 0.5 seconds, supplies it at frame 2, although the pop runs on
// until frame 4. The pop's own end raises nothing more.
TEST_F(AnimatedTest, ASecondPlayCountsTheFirstPlaysCompletions) {
    AnimationAsset quickMove = NoParts();
    quickMove.animatePosition = true;
    quickMove.positionDuration = 0.5f;
    AnimationAsset slowPop;
    slowPop.animateOnEnable = false;
    animated->animationAsset = {std::make_shared<const AnimationAsset>(quickMove),
                                std::make_shared<const AnimationAsset>(slowPop)};
    animated->Animate(0);
    animated->Animate(1);
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 2) << "the first play's move completed the second play";
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "both plays' tweens ran to their ends";
}

TEST_F(AnimatedTest, DisablingStopsThePlayWithoutCompletingItAndLeavesTheElementAtRest) {
    // As the done button's press: tilted, shrunk, swung about a corner and moved, all cut short.
    AnimationAsset press;
    press.animateOnEnable = false;
    press.animatePosition = true;
    press.setPositionFromValue = true;
    press.positionFromValue = 90;
    press.animateRotation = true;
    press.setRotationFromValue = true;
    press.rotationFromValue = -20;
    press.usePivot = true;
    press.pivot = {0, 1};
    press.scaleFromValue = 0.75f;
    Give(press);
    // A pivot and a tilt unlike the asset's, set before the first play, so that restoring them can
    // be told apart from leaving the play's values in place.
    rect.SetPivot({0.5f, 0.5f});
    rect.GetTransform().SetLocalEulerAngles({0, 0, 5});
    animated->Animate();
    Frames(1);
    animated->SetEnabled(false);
    // Enough time for leftover tweens to move the element or raise a completion, had disabling not
    // stopped them.
    Frames(6);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(engine::TweenEngine::Get(scene).IsTweening(&rect));
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_NEAR(RotationZ(), 5, 1e-3f);
    EXPECT_EQ(rect.Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{10, 20}));
}

TEST_F(AnimatedTest, DisablingAPlayCutShortKeepsThePlacesItDoesNotAnimate) {
    // As the done button's press after the window turned: the layout has moved and re-pivoted it
    // since its rest pose was taken, and its press only turns and shrinks it.
    AnimationAsset press = NoParts();
    press.animateRotation = true;
    press.setRotationFromValue = true;
    press.rotationFromValue = -20;
    press.animateScale = true;
    press.scaleFromValue = 0.75f;
    Give(press);
    animated->Animate();
    Frames(1);
    // Restarting in the middle of a play must not take the tilted, shrunken pose as the rest pose:
    // the checks below still expect scale 1 and rotation 0.
    animated->Animate();
    rect.SetAnchoredPosition({300, 40});
    rect.SetPivot({1, 1});
    animated->SetEnabled(false);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{300, 40}));
    EXPECT_EQ(rect.Pivot(), (engine::Vector2{1, 1}));
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_NEAR(RotationZ(), 0, 1e-3f);
}

TEST_F(AnimatedTest, DisablingAnElementAtRestLeavesItWhereItWas) {
    Give(NoParts());
    animated->Animate();
    rect.SetAnchoredPosition({30, 40});
    animated->SetEnabled(false);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{30, 40})) << "no play was cut short";
}

// Each run lasts two frames, so the third frame is halfway through the yoyo's return: 1.0 - 0.45 =
// 0.55.
TEST_F(AnimatedTest, ALoopingPlayNeverCompletes) {
    AnimationAsset pulse;
    pulse.animateOnEnable = false;
    pulse.loop = true;
    pulse.loopType = engine::LoopType::Yoyo;
    pulse.scaleDuration = 0.5f;
    Give(pulse);
    animated->Animate();
    Frames(3);
    EXPECT_NEAR(Scale(), 0.55f, 1e-5f) << "the second run goes back down";
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(engine::TweenEngine::Get(scene).IsTweening(&rect));
}

TEST_F(AnimatedTest, TheSoundPlaysAtOnceThroughTheScenesAudioController) {
    auto* audio = scene.CreateObject("Audio")->AddComponent<RecordingAudio>();
    auto clip = std::make_shared<const engine::AudioClip>("pop", 1, 8000, std::vector<std::int16_t>{0, 0});
    AnimationAsset soundOnly = NoParts();
    soundOnly.playSound = true;
    soundOnly.soundToPlay = clip;
    Give(soundOnly);
    animated->Animate();
    // Checked before any frame runs, so the sound must start inside Animate; the assertion also
    // guards the index below.
    ASSERT_EQ(audio->effects.size(), 1u);
    EXPECT_EQ(audio->effects[0], clip);
    Frames(8);
    EXPECT_EQ(completions, 0) << "a play without parts never completes";
}

TEST_F(AnimatedTest, WithoutAnAudioControllerTheSoundIsSkipped) {
    AnimationAsset soundOnly = NoParts();
    soundOnly.playSound = true;
    Give(soundOnly);
    EXPECT_NO_THROW(animated->Animate());
}

// The second play starts from {300, 300} yet ends at {10, 20}. Capturing the placement anew on
// each play would end it where it was pushed.
TEST_F(AnimatedTest, EveryPlayReturnsToThePlacementCapturedAtTheFirst) {
    AnimationAsset home = NoParts();
    home.animatePosition = true;
    home.direction = Direction::Both;
    home.positionDuration = 0.25f;
    Give(home);
    animated->Animate();
    Frames(1);
    rect.SetAnchoredPosition({300, 300});
    animated->Animate();
    Frames(1);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{10, 20}));
}

TEST_F(AnimatedTest, AnAutomaticPlayCanWaitForTheEndOfTheFrame) {
    AnimationAsset pop;
    pop.waitForTheEndOfTheFrame = true;
    // The element goes inactive first so that the asset is in place when activation triggers the
    // automatic play.
    rect.GetObject().SetActive(false);
    Give(pop);
    rect.GetObject().SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 0.1f) << "played after the frame had been drawn";
    Frames(1);
    EXPECT_NEAR(Scale(), 0.325f, 1e-5f);
}

// The waiting play must be dropped, not postponed: two frames later the scale has still not jumped
// to 0.1.
TEST_F(AnimatedTest, AnElementDisabledBeforeTheEndOfTheFrameSkipsItsWaitingPlay) {
    AnimationAsset pop;
    pop.waitForTheEndOfTheFrame = true;
    rect.GetObject().SetActive(false);
    Give(pop);
    rect.GetObject().SetActive(true);
    animated->SetEnabled(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// With no assets even the default play is out of range. With one asset, 1 is just past the end and
// -1 must be refused too, not wrapped round to a large index.
TEST_F(AnimatedTest, PlayingAnAnimationThatIsNotThereIsAProgrammingError) {
    EXPECT_THROW(animated->Animate(), std::out_of_range);
    Give(NoParts());
    EXPECT_THROW(animated->Animate(1), std::out_of_range);
    EXPECT_THROW(animated->Animate(-1), std::out_of_range);
}

} // namespace
} // namespace tintwell
