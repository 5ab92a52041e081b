#pragma once

#include "engine/core/CrashReporter.h"
#include "engine/core/Handle.h"

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class WorkerPool;

// A scene's tasks: resumes them on the main thread at the points of the frame where their waits end.
// A task whose owner (the component whose member coroutine it is) is gone is destroyed, never resumed.
// A component's member coroutine waits on its scene's scheduler; any other coroutine on the one running
// when it starts (see RunningScope).
class Scheduler {
public:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::weak_ptr<Lifetime> owner;
        bool hasOwner = false;
    };

    // Unobserved task failures go to `reporter`.
    explicit Scheduler(std::shared_ptr<CrashReporter> reporter);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Makes a scheduler the running one of this thread while it lives: a scene's frame does, a task
    // does for the code it runs before it first waits, and so can code that starts a coroutine that is
    // no component's outside both (a test).
    class RunningScope {
    public:
        explicit RunningScope(Scheduler& scheduler);
        ~RunningScope();
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        Scheduler* previous_;
    };
    // The running scheduler of this thread, or none.
    static Scheduler* Running();
    // Makes `scheduler` the running one and returns the one before.
    static Scheduler* SetRunning(Scheduler* scheduler);

    const std::shared_ptr<CrashReporter>& Reporter() const { return reporter_; }

    void ScheduleNextFrame(Waiter waiter);
    void ScheduleEndOfFrame(Waiter waiter);
    void ScheduleAtTime(double appTime, Waiter waiter);
    void ScheduleWhen(std::function<bool()> predicate, Waiter waiter);
    // Thread-safe: called by worker threads when their job is done.
    void PostFromWorker(Waiter waiter);
    // Thread-safe: a posted waiter whose coroutine is being destroyed is not resumed.
    void ForgetFromWorker(std::coroutine_handle<> handle);
    // Thread-safe: `wake` is called on the worker's thread after each PostFromWorker, so that a main
    // thread asleep between frames comes back for the waiter; nullptr takes it away.
    void SetWorkerWake(std::function<void()> wake);
    // A waiter to resume in the next task phase (a cancelled child wakes its parent this way).
    void ScheduleSoon(Waiter waiter);

    // The task phase of frame `frame`: next-frame waits, elapsed delays, true predicates, finished work.
    void ResumeTasks(int frame, double appTime);
    // The end-of-frame phase: waits in the order in which they began.
    void ResumeEndOfFrame(int frame);

    // App time at the start of the current frame; delays are measured against it.
    double Now() const { return now_; }
    void SetNow(double appTime) { now_ = appTime; }

    WorkerPool& Workers();
    std::size_t PendingCount() const;
    // Worker jobs are queued or running, or tasks wait only for the next task phase: their worker job
    // is done, or a task they awaited was dropped.
    bool HasWorkToResume() const;

    // Resumes the waiter, or destroys its task when the owner is gone.
    static void Resume(const Waiter& waiter);

private:
    struct Timed {
        double time;
        Waiter waiter;
    };
    struct Conditional {
        std::function<bool()> predicate;
        Waiter waiter;
    };
    struct Framed {
        int frame;
        Waiter waiter;
    };

    int currentFrame_ = 0;
    double now_ = 0;
    bool inEndOfFrame_ = false;
    bool shuttingDown_ = false;
    std::vector<Framed> nextFrame_;
    std::vector<Framed> endOfFrame_;
    std::vector<Timed> timed_;
    std::vector<Conditional> conditional_;
    std::vector<Waiter> soon_;
    mutable std::mutex workerMutex_;
    std::vector<Waiter> fromWorkers_;
    std::function<void()> workerWake_; // guarded by workerMutex_
    std::unique_ptr<WorkerPool> workers_;
    std::shared_ptr<CrashReporter> reporter_;
};

} // namespace engine
