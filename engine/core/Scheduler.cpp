/*
 * Parks suspended coroutines in lists sorted by what they wait for, and resumes them on the thread
 * that calls ResumeTasks and ResumeEndOfFrame. Both phases move the due waiters out of the member
 * lists before running them, so a resumed task can schedule new waits freely. Worker threads reach
 * only fromWorkers_ and workerWake_, which workerMutex_ guards; the other lists have no lock and
 * belong to the main thread.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/WorkerPool.h"

#include <utility>

namespace engine {

namespace {
// Each thread has its own value, so a scheduler made current on the main thread is not seen by the
// workers.
thread_local Scheduler* running = nullptr;

// Splits the list in one pass and keeps the order within both halves: frames 5, 6, 5 taken with
// "at most 5" return 5, 5 and leave 6.
template <class T, class F>
std::vector<T> ExtractIf(std::vector<T>& from, F&& take) {
    std::vector<T> taken;
    std::vector<T> kept;
    for (auto& item : from)
        (take(item) ? taken : kept).push_back(std::move(item));
    from = std::move(kept);
    return taken;
}
} // namespace

Scheduler::Scheduler(std::shared_ptr<CrashReporter> reporter)
    : workers_(std::make_unique<WorkerPool>(2)), reporter_(std::move(reporter)) {}

// Remembers the scheduler it displaces, so scopes nest; they must end in the reverse order of
// their start.
Scheduler::RunningScope::RunningScope(Scheduler& scheduler) : previous_(SetRunning(&scheduler)) {}

Scheduler::RunningScope::~RunningScope() {
    running = previous_;
}

Scheduler* Scheduler::Running() {
    return running;
}

Scheduler* Scheduler::SetRunning(Scheduler* scheduler) {
    return std::exchange(running, scheduler);
}

Scheduler::~Scheduler() {
    // Workers finish first: their jobs write into frames that are destroyed below.
    workers_.reset();
    // Set before any frame is destroyed, because destroying one may call ScheduleSoon, which then
    // destroys the waiter instead of queueing it.
    shuttingDown_ = true;
    std::vector<Waiter> all;
    for (auto& f : nextFrame_)
        all.push_back(f.waiter);
    for (auto& f : endOfFrame_)
        all.push_back(f.waiter);
    for (auto& t : timed_)
        all.push_back(t.waiter);
    for (auto& c : conditional_)
        all.push_back(c.waiter);
    all.insert(all.end(), soon_.begin(), soon_.end());
    all.insert(all.end(), fromWorkers_.begin(), fromWorkers_.end());
    // The lists are emptied before the first destroy, so code run by a dying frame finds no handle
    // here that is about to be destroyed.
    nextFrame_.clear();
    endOfFrame_.clear();
    timed_.clear();
    conditional_.clear();
    soon_.clear();
    fromWorkers_.clear();
    for (auto& w : all)
        w.handle.destroy();
}

void Scheduler::Resume(const Waiter& waiter) {
    // An empty weak_ptr looks the same as a dead owner, so hasOwner tells a task without an owner,
    // which is resumed unconditionally, from one whose owner is gone.
    if (waiter.hasOwner) {
        auto owner = waiter.owner.lock();
        if (!owner || !owner->alive) {
            waiter.handle.destroy();
            return;
        }
    }
    waiter.handle.resume();
}

void Scheduler::ScheduleNextFrame(Waiter waiter) {
    // A wait begun by a task resumed in frame 7 is marked 8, and so is left alone until
    // ResumeTasks(8).
    nextFrame_.push_back({currentFrame_ + 1, std::move(waiter)});
}

void Scheduler::ScheduleEndOfFrame(Waiter waiter) {
    // During the end-of-frame phase of frame 7 a new wait is marked 8; one begun in that frame's
    // task phase is marked 7 and ends the same frame.
    endOfFrame_.push_back({inEndOfFrame_ ? currentFrame_ + 1 : currentFrame_, std::move(waiter)});
}

void Scheduler::ScheduleAtTime(double appTime, Waiter waiter) {
    timed_.push_back({appTime, std::move(waiter)});
}

void Scheduler::ScheduleWhen(std::function<bool()> predicate, Waiter waiter) {
    conditional_.push_back({std::move(predicate), std::move(waiter)});
}

void Scheduler::ScheduleSoon(Waiter waiter) {
    // While shutting down nothing runs again: a task woken now is dropped with the rest.
    if (shuttingDown_)
        waiter.handle.destroy();
    else
        soon_.push_back(std::move(waiter));
}

void Scheduler::PostFromWorker(Waiter waiter) {
    std::lock_guard lock(workerMutex_);
    fromWorkers_.push_back(std::move(waiter));
    // The callback runs with workerMutex_ held, so it must not call back into anything here that
    // takes that lock. In return, once SetWorkerWake has returned, the previous callback is not
    // running and will not be called again.
    if (workerWake_)
        workerWake_();
}

void Scheduler::ForgetFromWorker(std::coroutine_handle<> handle) {
    std::lock_guard lock(workerMutex_);
    std::erase_if(fromWorkers_, [&](const Waiter& w) { return w.handle == handle; });
}

void Scheduler::SetWorkerWake(std::function<void()> wake) {
    std::lock_guard lock(workerMutex_);
    workerWake_ = std::move(wake);
}

void Scheduler::ResumeTasks(int frame, double appTime) {
    // Set before anything is resumed, since waits begun by the resumed tasks count from it.
    currentFrame_ = frame;
    std::vector<Waiter> ready;
    for (auto& f : ExtractIf(nextFrame_, [&](const Framed& f) { return f.frame <= frame; }))
        ready.push_back(std::move(f.waiter));
    for (auto& t : ExtractIf(timed_, [&](const Timed& t) { return t.time <= appTime; }))
        ready.push_back(std::move(t.waiter));
    for (auto& w : soon_)
        ready.push_back(std::move(w));
    soon_.clear();
    {
        // The lock covers only the move; tasks are resumed after it is released, as they may
        // themselves call methods that take it.
        std::lock_guard lock(workerMutex_);
        for (auto& w : fromWorkers_)
            ready.push_back(std::move(w));
        fromWorkers_.clear();
    }
    for (auto& w : ready)
        Resume(w);

    // Predicates are checked once per frame; a resumed task may add new ones, checked next frame.
    auto pending = std::move(conditional_);
    conditional_.clear();
    for (auto& c : pending) {
        bool holds = false;
        // The owner is checked before the predicate, which may read the owner's state.
        if (c.waiter.hasOwner) {
            auto owner = c.waiter.owner.lock();
            if (!owner || !owner->alive) {
                c.waiter.handle.destroy();
                continue;
            }
        }
        holds = c.predicate();
        if (holds)
            Resume(c.waiter);
        else
            conditional_.push_back(std::move(c));
    }
}

void Scheduler::ResumeEndOfFrame(int frame) {
    currentFrame_ = frame;
    inEndOfFrame_ = true;
    auto due = ExtractIf(endOfFrame_, [&](const Framed& f) { return f.frame <= frame; });
    for (auto& f : due)
        Resume(f.waiter);
    inEndOfFrame_ = false;
}

WorkerPool& Scheduler::Workers() {
    return *workers_;
}

std::size_t Scheduler::PendingCount() const {
    std::lock_guard lock(workerMutex_);
    // Jobs still queued or running in the pool are not counted until they post their waiter.
    return nextFrame_.size() + endOfFrame_.size() + timed_.size() + conditional_.size() + soon_.size() +
           fromWorkers_.size();
}

bool Scheduler::HasWorkToResume() const {
    // The pool first: a job posts its waiter before it counts as finished, so none slips between.
    if (!soon_.empty() || !workers_->Idle())
        return true;
    std::lock_guard lock(workerMutex_);
    return !fromWorkers_.empty();
}

} // namespace engine
