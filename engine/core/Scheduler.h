#pragma once

#include "engine/core/Handle.h"

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class WorkerPool;

// Resumes suspended tasks on the main thread at the points of the frame where their waits end.
// A task whose owner (the component whose member coroutine it is) is gone is destroyed, never resumed.
class Scheduler {
public:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::weak_ptr<Lifetime> owner;
        bool hasOwner = false;
    };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the main thread's scene; awaiters use it.
    static Scheduler& Current();
    static bool HasCurrent();

    void ScheduleNextFrame(Waiter waiter);
    void ScheduleEndOfFrame(Waiter waiter);
    void ScheduleAtTime(double appTime, Waiter waiter);
    void ScheduleWhen(std::function<bool()> predicate, Waiter waiter);
    // Thread-safe: called by worker threads when their job is done.
    void PostFromWorker(Waiter waiter);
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
    std::unique_ptr<WorkerPool> workers_;
    Scheduler* previous_ = nullptr;
};

} // namespace engine
