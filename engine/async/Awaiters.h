#pragma once

#include "engine/async/Task.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorkerPool.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// co_await NextFrame(): resumes in the task phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SchedulerFor(h).ScheduleNextFrame(detail::WaiterFor(h));
    }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after rendering, in the order in which the waits began.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SchedulerFor(h).ScheduleEndOfFrame(detail::WaiterFor(h));
    }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds(s): resumes in the first task phase at which s seconds of app time have passed.
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}

private:
    double seconds_;
};

template <class P>
void WaitSeconds::await_suspend(std::coroutine_handle<P> h) {
    Scheduler& scheduler = detail::SchedulerFor(h);
    scheduler.ScheduleAtTime(scheduler.Now() + seconds_, detail::WaiterFor(h));
}

// co_await WaitUntil(pred): resumes once pred() holds; checked once per frame (and at once).
//
// Awaiters that are the operand of co_await keep their state behind a pointer and are safe to destroy
// twice: GCC 12 destroys such temporaries a second time when the coroutine resumes.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate)
        : predicate_(new std::function<bool()>(std::move(predicate))) {}
    WaitUntil(WaitUntil&& other) noexcept : predicate_(std::exchange(other.predicate_, nullptr)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    WaitUntil& operator=(WaitUntil&&) = delete;
    ~WaitUntil() {
        delete predicate_;
        predicate_ = nullptr;
    }

    bool await_ready() const { return (*predicate_)(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SchedulerFor(h).ScheduleWhen(std::move(*predicate_), detail::WaiterFor(h));
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()>* predicate_;
};

// co_await RunOnWorker(fn): runs fn on a worker thread (file I/O only) and resumes on the main thread
// with its result or its exception. The awaiting coroutine may be destroyed while the job runs or
// before it resumes: the job then still runs to its end, nothing resumes, and whichever of the two
// finishes last frees the state.
template <class F>
class RunOnWorker {
public:
    using Result = std::invoke_result_t<F>;

    explicit RunOnWorker(F fn) : state_(new State(std::move(fn))) {}
    RunOnWorker(RunOnWorker&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    RunOnWorker(const RunOnWorker&) = delete;
    RunOnWorker& operator=(const RunOnWorker&) = delete;
    RunOnWorker& operator=(RunOnWorker&&) = delete;
    ~RunOnWorker() {
        if (!state_)
            return;
        if (state_->waiting)
            Abandon();
        Release(std::exchange(state_, nullptr));
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler& scheduler = detail::SchedulerFor(h);
        state_->scheduler = &scheduler;
        state_->handle = h;
        State* state = state_;
        Scheduler::Waiter waiter = detail::WaiterFor(h);
        state->shares.fetch_add(1);
        state->waiting = true;
        scheduler.Workers().Submit([state, waiter] {
            try {
                if constexpr (std::is_void_v<Result>)
                    state->fn();
                else
                    state->result.emplace(state->fn());
            } catch (...) {
                state->error = std::current_exception();
            }
            {
                std::lock_guard lock(state->mutex);
                if (state->phase == Phase::Running) {
                    state->scheduler->PostFromWorker(waiter);
                    state->phase = Phase::Posted;
                }
            }
            Release(state);
        });
    }
    Result await_resume() {
        state_->waiting = false;
        if (state_->error)
            std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*state_->result);
    }

private:
    enum class Phase { Running, Posted, Abandoned };
    struct State {
        explicit State(F f) : fn(std::move(f)) {}
        F fn;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        std::exception_ptr error;
        // Main thread only.
        bool waiting = false;
        Scheduler* scheduler = nullptr;
        std::coroutine_handle<> handle;
        // Owned by the awaiter and by a submitted job.
        std::atomic<int> shares{1};
        std::mutex mutex;
        Phase phase = Phase::Running; // guarded by mutex
    };

    // The coroutine is being destroyed while it waits: the job must not post it, and a waiter it has
    // posted already must not be resumed.
    void Abandon() {
        std::lock_guard lock(state_->mutex);
        if (state_->phase == Phase::Posted)
            state_->scheduler->ForgetFromWorker(state_->handle);
        state_->phase = Phase::Abandoned;
    }
    static void Release(State* state) {
        if (state->shares.fetch_sub(1) == 1)
            delete state;
    }

    State* state_;
};

} // namespace engine
