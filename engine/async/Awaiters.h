#pragma once

#include "engine/async/Task.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorkerPool.h"

#include <functional>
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
// with its result or its exception.
template <class F>
class RunOnWorker {
public:
    using Result = std::invoke_result_t<F>;

    explicit RunOnWorker(F fn) : state_(new State{std::move(fn), {}, {}}) {}
    RunOnWorker(RunOnWorker&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    RunOnWorker(const RunOnWorker&) = delete;
    RunOnWorker& operator=(const RunOnWorker&) = delete;
    RunOnWorker& operator=(RunOnWorker&&) = delete;
    ~RunOnWorker() {
        delete state_;
        state_ = nullptr;
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler& scheduler = detail::SchedulerFor(h);
        auto waiter = detail::WaiterFor(h);
        State* state = state_;
        scheduler.Workers().Submit([state, &scheduler, waiter] {
            try {
                if constexpr (std::is_void_v<Result>)
                    state->fn();
                else
                    state->result.emplace(state->fn());
            } catch (...) {
                state->error = std::current_exception();
            }
            scheduler.PostFromWorker(waiter);
        });
    }
    Result await_resume() {
        if (state_->error)
            std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*state_->result);
    }

private:
    struct State {
        F fn;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result;
        std::exception_ptr error;
    };
    State* state_;
};

} // namespace engine
