/*
 * Checks how coroutine tasks start, wait for frames, time or worker threads, pass on results and
 * errors, and end when their owner or frame is destroyed. The fixture owns a scene, and each call
 * of Frame moves it on by one step, which is when waiting coroutines are resumed. Small coroutines
 * log their progress in a shared list so that tests can compare the order of events. Jobs on
 * worker threads finish at no fixed frame, so those tests run frames until the work has landed.
 */
#include "engine/async/Task.h"

#include "engine/async/Awaiters.h"
#include "engine/async/WorkInProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Shared by the free coroutines and the Probe component; SetUp empties it so that no test sees
// another's entries.
std::vector<std::string> order;

// The name is taken by value: the coroutine keeps its own copy, which is still there after the
// wait when the caller's argument is gone.
Task<> WaitNextFrame(std::string name) {
    order.push_back(name + ":begin");
    co_await NextFrame();
    order.push_back(name + ":next");
}

Task<> WaitEnd(std::string name) {
    co_await EndOfFrame();
    order.push_back(name);
}

Task<int> Twice(int v) {
    co_await NextFrame();
    co_return v * 2;
}

Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// The children run one after the other: 1 * 2 + 10 * 2 = 22. Each waits for a frame, and the
// second starts only when the first is done.
Task<int> Sum() {
    int a = co_await Twice(1);
    int b = co_await Twice(10);
    co_return a + b;
}

// The child fails a frame after it was started, yet its exception comes out of the co_await and an
// ordinary catch handles it.
Task<std::string> CatchesChildFailure() {
    try {
        co_await Fails();
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "not thrown";
}

// A coroutine that belongs to a component, so destroying the object while it waits must end it.
class Waiter : public ComponentOf<Waiter> {
public:
    bool resumed = false;
    Task<> WaitTwoFrames() {
        co_await NextFrame();
        co_await NextFrame();
        resumed = true;
    }
};

// Marks in the list when components are updated within a frame. `out` must be set before the first
// frame, as Update uses it unchecked.
class Probe : public ComponentOf<Probe> {
public:
    std::vector<std::string>* out = nullptr;

protected:
    void Update() override { out->push_back("update"); }
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { order.clear(); }
    void Frame() { scene.RunFrame(1.0f / 60); }
    Scene scene;
    // The free coroutines the tests start outside a frame wait on this scene.
    Scheduler::RunningScope running{scene.GetScheduler()};
};

TEST_F(TaskTest, StartsEagerlyAndResumesAfterUpdateInTheNextFrame) {
    scene.CreateObject("P")->AddComponent<Probe>()->out = &order;
    auto t = WaitNextFrame("a");
    // No frame has run yet, so the first entry shows that the body began inside the call itself.
    EXPECT_EQ(order, (std::vector<std::string>{"a:begin"}));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a:begin", "update", "a:next"}));
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, EndOfFrameWaitsResumeInTheOrderTheyBegan) {
    auto c = WaitEnd("c");
    auto a = WaitEnd("a");
    auto b = WaitEnd("b");
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(TaskTest, ResultsAndExceptionsReachTheAwaiter) {
    auto sum = Sum();
    auto caught = CatchesChildFailure();
    // One frame more than the two that Sum needs for its two children.
    for (int i = 0; i < 3; ++i)
        Frame();
    ASSERT_TRUE(sum.IsDone());
    EXPECT_EQ(sum.Result(), 22);
    EXPECT_EQ(caught.Result(), "caught boom");
    auto failing = Fails();
    Frame();
    // Nobody awaits this task, so the stored exception is thrown when its result is asked for.
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, UnawaitedFailureIsReportedToTheLog) {
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error)
            errors.emplace_back(m);
    });
    Fails(); // dropped at once: nobody awaits it
    Frame();
    // Put back before the checks: the sink refers to the local list, and a failed ASSERT leaves
    // the test at once.
    Log::SetSink(previous);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("boom"), std::string::npos);
}

TEST_F(TaskTest, TaskOfADestroyedOwnerIsNeverResumed) {
    Object* o = scene.CreateObject("O");
    auto* w = o->AddComponent<Waiter>();
    auto task = w->WaitTwoFrames();
    Frame();
    // The task is between its two waits here. It counts as done afterwards, but asking for its
    // result throws TaskCancelled.
    scene.Destroy(o);
    Frame();
    Frame();
    EXPECT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), TaskCancelled);
}

TEST_F(TaskTest, SecondsAndPredicatesUseAppTime) {
    // The clock moves 0.1 seconds a frame, whatever Frame passes in. Three frames reach 0.3, short
    // of 0.35, and the fourth reaches 0.4, where both waits end.
    scene.GetTime().fixedStep = 0.1f;
    bool flag = false;
    double resumedAt = -1, flaggedAt = -1;
    // The closures must outlive their coroutines: a coroutine reads its captures through the closure.
    auto delayBody = [&]() -> Task<> {
        co_await WaitSeconds(0.35);
        resumedAt = scene.GetTime().time;
    };
    auto untilBody = [&]() -> Task<> {
        co_await WaitUntil([&] { return flag; });
        flaggedAt = scene.GetTime().time;
    };
    auto delay = delayBody();
    auto until = untilBody();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_LT(resumedAt, 0);
    flag = true;
    Frame();
    EXPECT_NEAR(resumedAt, 0.4, 1e-6);
    EXPECT_NEAR(flaggedAt, 0.4, 1e-6);
}

TEST_F(TaskTest, WorkerResultComesBackOnTheMainThread) {
    auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread, resumedThread;
    auto body = [&]() -> Task<int> {
        int v = co_await RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 7;
        });
        resumedThread = std::this_thread::get_id();
        co_return v;
    };
    auto task = body();
    // This closure may be a temporary because it captures nothing that the coroutine could read
    // later.
    auto failing = []() -> Task<> {
        co_await RunOnWorker([]() -> int { throw std::runtime_error("io"); });
    }();
    ASSERT_TRUE(RunFramesUntilWorkLands(scene, 1.0f / 60));
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 7);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedThread, mainThread);
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

// A coroutine whose frame its caller destroys at will, as a scene may drop a waiting coroutine.
struct Droppable {
    struct promise_type {
        Droppable get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs at once up to its first wait. At its end it stays suspended, so the frame
        // is freed only by destroy and the handle does not go stale by itself.
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

TEST_F(TaskTest, ACoroutineDestroyedWhileItsWorkerJobIsOutIsNeverResumedAndTheJobStillFinishes) {
    // The coroutine is dropped either while the job is held at the gate, or after the job has
    // ended but before a frame could resume the coroutine.
    enum class DroppedWhen { JobRunning, JobDoneNotResumed };
    for (const DroppedWhen when : {DroppedWhen::JobRunning, DroppedWhen::JobDoneNotResumed}) {
        SCOPED_TRACE(static_cast<int>(when));
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        // Held by shared pointers that the job copies, because the job goes on after the
        // coroutine's frame is gone.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        auto captured = std::make_shared<int>(0);
        bool resumed = false;
        auto body = [&]() -> Droppable {
            // The job object lives in the coroutine's frame and is destroyed with it, while the
            // work itself may still be running.
            RunOnWorker job([gate, finished, captured] {
                gate.wait();
                finished->store(true);
                return std::vector<int>(4096, 7);
            });
            co_await job;
            resumed = true;
        };
        Droppable dropped = body();
        if (when == DroppedWhen::JobRunning) {
            // The gate opens only after the destroy, so the job cannot have finished before it.
            dropped.handle.destroy();
            release.set_value();
        } else {
            release.set_value();
            // Waits for the job without running a frame, so its result is ready but not yet
            // delivered when the coroutine is destroyed.
            scene.GetScheduler().Workers().Drain();
            dropped.handle.destroy();
        }
        ASSERT_TRUE(RunFramesUntilWorkLands(scene, 1.0f / 60));
        Frame();
        EXPECT_TRUE(finished->load()) << "the job runs to its end";
        EXPECT_FALSE(resumed);
        EXPECT_EQ(scene.GetScheduler().PendingCount(), 0u);
        // Only the test's own pointer is left, so the job's closure with its copy has been
        // released.
        EXPECT_EQ(captured.use_count(), 1) << "the job and its state are freed";
    }
}

} // namespace
