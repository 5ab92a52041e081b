/*
 * Runs tweens inside a Scene instead of calling Update by hand, and checks when in a frame they
 * move, how they follow scene time and what becomes of them when their target is destroyed or
 * their setter throws. RunFrame moves the tweens after the components' Update and before the
 * render hooks; a coroutine waiting on a tween resumes in the frame after it completes. The tests
 * therefore count frames: at the fixture's step, a 1 s tween takes four.
 */
#include "Probe.h"
#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using test::Probe;

// Runs `action` in its Update of the frame given.
class ActionOnFrame : public ComponentOf<ActionOnFrame> {
public:
    int frame = 0;
    std::function<void()> action;

protected:
    void Update() override {
        // The second check lets the component serve as a plain target with no action set; calling
        // an empty std::function would throw.
        if (GetScene().GetTime().frameCount == frame && action)
            action();
    }
};

class TweenSceneTest : public ::testing::Test {
protected:
    // With a fixed step the 0 passed to RunFrame does not matter: a frame lasts 0.25 s, times the
    // time scale.
    TweenSceneTest() { scene.GetTime().fixedStep = 0.25f; }

    // Must be declared first: the members below are initialised from it, and `running` is
    // destroyed before it.
    Scene scene;
    TweenEngine& tweens = TweenEngine::Get(scene);
    // The coroutines the tests start outside a frame wait on this scene.
    Scheduler::RunningScope running{scene.GetScheduler()};
};

TEST_F(TweenSceneTest, OneEnginePerScene) {
    EXPECT_EQ(&TweenEngine::Get(scene), &tweens);
}

TEST_F(TweenSceneTest, ATweenStartedInUpdateMovesAtThatFrameTweenPhase) {
    Probe<float> p;
    std::vector<float> seenInUpdate;
    auto* starter = scene.CreateObject("starter")->AddComponent<ActionOnFrame>();
    starter->frame = 1;
    starter->action = [&] {
        tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
        // Still 0 here, as starting a tween does not move it; the tween phase of the same frame
        // then gives it a full step.
        seenInUpdate.push_back(p.value);
    };
    scene.RunFrame(0);
    EXPECT_EQ(seenInUpdate, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(p.value, 0.25f);
}

TEST_F(TweenSceneTest, ATweenStartedAfterTheTweenPhaseWaitsForTheNextFrame) {
    Probe<float> late;
    Probe<float> from;
    from.value = 5;
    scene.AddFrameHook(FramePhase::Render, [&] {
        // The hook runs in later frames too, so without this check the second frame would start
        // both tweens again.
        if (scene.GetTime().frameCount != 1)
            return;
        tweens.To(late.Getter(), late.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
        tweens.To(from.Getter(), from.Setter(), 1.0f, 1.0f).From(0.0f).SetEase(Ease::Linear);
    });
    scene.RunFrame(0);
    EXPECT_TRUE(late.writes.empty());
    EXPECT_EQ(from.writes, std::vector<float>{0.0f}) << "only the from-value lands at once";
    scene.RunFrame(0);
    EXPECT_FLOAT_EQ(late.value, 0.25f);
    EXPECT_FLOAT_EQ(from.value, 0.25f);
}

TEST_F(TweenSceneTest, TweensFollowTheScaledFrameTime) {
    Probe<float> p;
    scene.GetTime().timeScale = 2;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    scene.RunFrame(0);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenSceneTest, TweenOfADestroyedTargetIsDroppedQuietly) {
    Object* object = scene.CreateObject("fading");
    Probe<float> p;
    bool completed = false;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(object).OnComplete([&] {
        completed = true;
    });
    scene.RunFrame(0);
    ASSERT_TRUE(tweens.IsTweening(object));
    // From here on the pointer is just a key. IsTweening turns false at once, yet the tween is
    // still there for Kill to count, and the request to complete must neither write the end value
    // nor run the callback.
    scene.Destroy(object);
    EXPECT_FALSE(tweens.IsTweening(object));
    EXPECT_EQ(tweens.Kill(object, true), 1);
    for (int i = 0; i < 8; ++i)
        scene.RunFrame(0);
    EXPECT_EQ(p.writes, std::vector<float>{0.25f});
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSceneTest, TweenOfADestroyedComponentIsDroppedAtTheNextUpdate) {
    auto* component = scene.CreateObject("holder")->AddComponent<ActionOnFrame>();
    Probe<float> p;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetTarget(component);
    // Destroys the component alone, not its object. No Kill follows, so the update itself has to
    // notice the dead target before it writes.
    scene.Destroy(component);
    scene.RunFrame(0);
    EXPECT_TRUE(p.writes.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Takes the handle by value, so the coroutine holds its own copy, while `scene` must outlive the
// task.
Task<int> CountFramesUntilDone(Scene& scene, Tween tween) {
    int start = scene.GetTime().frameCount;
    co_await tween.WaitForCompletionAsync();
    co_return scene.GetTime().frameCount - start;
}

TEST_F(TweenSceneTest, ATaskAwaitsCompletion) {
    Probe<float> p;
    auto tween = tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f);
    Task<int> task = CountFramesUntilDone(scene, tween);
    for (int i = 0; i < 4; ++i)
        scene.RunFrame(0);
    EXPECT_FALSE(task.IsDone()) << "the tween completes in the tween phase of frame 4";
    scene.RunFrame(0);
    ASSERT_TRUE(task.IsDone());
    // The start count of 0 is read before any frame runs, and the waiter resumes in frame 5, one
    // after completion.
    EXPECT_EQ(task.Result(), 5);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
}

TEST_F(TweenSceneTest, AKilledTweenReleasesItsWaiters) {
    Probe<float> p;
    auto tween = tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetLoops(-1);
    Task<int> task = CountFramesUntilDone(scene, tween);
    scene.RunFrame(0);
    // An endless tween never completes, so only the kill can release the waiter, by the end of the
    // next frame.
    tween.Kill();
    scene.RunFrame(0);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TweenSceneTest, AFailingSetterDropsItsTweenWithALoggedError) {
    test::LogCapture log;
    Probe<float> p;
    // The exception must neither escape the frame nor stop the second tween, which still gets its
    // step.
    tweens.To([] { return 0.0f; }, [](float) -> void { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    tweens.To(p.Getter(), p.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    scene.RunFrame(0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].message.find("gone"), std::string::npos);
}

} // namespace
} // namespace engine
