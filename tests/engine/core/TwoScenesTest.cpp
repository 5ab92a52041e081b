#include "engine/async/Awaiters.h"
#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SortingLayers.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

Task<> NextFrameThroughAFreeCoroutine() {
    co_await NextFrame();
}

// Waits a frame of its own scene, directly or through a free coroutine it starts in its Update, and
// can leave a failure that nobody awaits.
class Waiter : public ComponentOf<Waiter> {
public:
    int resumed = 0;
    bool startFreeInUpdate = false;

    Task<> WaitAFrame() {
        co_await NextFrame();
        ++resumed;
    }
    Task<> FailNextFrame() {
        co_await NextFrame();
        throw std::runtime_error("a failure of " + GetObject().Name());
    }

protected:
    void Update() override {
        if (std::exchange(startFreeInUpdate, false))
            WaitThroughAFreeCoroutine(); // runs on by itself
    }

private:
    Task<> WaitThroughAFreeCoroutine() {
        co_await NextFrameThroughAFreeCoroutine();
        ++resumed;
    }
};

// Two scenes in one process, as tests make them: the later one must take nothing from the earlier.
class TwoScenesTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    Scene first;
    Waiter* firstWaiter = first.CreateObject("first")->AddComponent<Waiter>();
    Scene second;
    Waiter* secondWaiter = second.CreateObject("second")->AddComponent<Waiter>();
};

TEST_F(TwoScenesTest, EachSceneResumesOnlyItsOwnTasks) {
    Task<> waiting = firstWaiter->WaitAFrame();
    second.RunFrame(0.1f);
    second.RunFrame(0.1f);
    EXPECT_EQ(firstWaiter->resumed, 0) << "the later scene resumed the earlier one's task";
    first.RunFrame(0.1f);
    EXPECT_EQ(firstWaiter->resumed, 1);

    // A coroutine that is no component's, started during a frame, waits on that frame's scene.
    firstWaiter->startFreeInUpdate = true;
    first.RunFrame(0.1f);
    first.RunFrame(0.1f);
    EXPECT_EQ(firstWaiter->resumed, 2) << "the earlier scene's frames did not resume its free coroutine";
}

TEST_F(TwoScenesTest, EachSceneReportsToItsOwnCrashFile) {
    const auto firstFile = temp.Path() / "first.jsonl", secondFile = temp.Path() / "second.jsonl";
    first.GetCrashReporter().SetOutputFile(firstFile);
    second.GetCrashReporter().SetOutputFile(secondFile);
    first.GetCrashReporter().LogLine("from the first");
    firstWaiter->FailNextFrame(); // dropped at once: its failure is nobody's to observe
    secondWaiter->FailNextFrame();
    first.RunFrame(0.1f);
    second.RunFrame(0.1f);

    const std::string firstLog = test::ReadFileText(firstFile), secondLog = test::ReadFileText(secondFile);
    EXPECT_NE(firstLog.find("from the first"), std::string::npos);
    EXPECT_NE(firstLog.find("a failure of first"), std::string::npos) << firstLog;
    EXPECT_EQ(firstLog.find("a failure of second"), std::string::npos) << firstLog;
    EXPECT_NE(secondLog.find("a failure of second"), std::string::npos) << secondLog;
    EXPECT_EQ(secondLog.find("from the first"), std::string::npos) << secondLog;
}

TEST_F(TwoScenesTest, EachSceneHasItsOwnSortingLayers) {
    const int added = SortingLayers::Of(first).Add("OnlyInTheFirst");
    EXPECT_EQ(SortingLayers::Of(first).NameToID("OnlyInTheFirst"), added);
    EXPECT_EQ(SortingLayers::Of(second).NameToID("OnlyInTheFirst"), -1);
}

TEST(SchedulerTest, AFreeCoroutineOutsideAnyFrameOrScopeCannotWait) {
    Scene scene;
    auto body = []() -> Task<> { co_await NextFrame(); };
    Task<> task = body();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::logic_error);
}

} // namespace
} // namespace engine
