#pragma once

#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/async/WorkerPool.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace engine {

// co_await NextFrame(): resumes in the task phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::Current().ScheduleNextFrame(detail::WaiterFor(h));
    }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after rendering, in the order in which the waits began.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::Current().ScheduleEndOfFrame(detail::WaiterFor(h));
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
    Scheduler::Current().ScheduleAtTime(Scheduler::Current().Now() + seconds_, detail::WaiterFor(h));
}

// co_await WaitUntil(pred): resumes once pred() holds; checked once per frame (and at once).
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::Current().ScheduleWhen(predicate_, detail::WaiterFor(h));
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

// co_await RunOnWorker(fn): runs fn on a worker thread (file I/O only) and resumes on the main thread
// with its result or its exception.
template <class F>
class RunOnWorker {
public:
    using Result = std::invoke_result_t<F>;

    explicit RunOnWorker(F fn) : fn_(std::move(fn)) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler& scheduler = Scheduler::Current();
        auto waiter = detail::WaiterFor(h);
        scheduler.Workers().Submit([this, &scheduler, waiter] {
            try {
                if constexpr (std::is_void_v<Result>)
                    fn_();
                else
                    result_.emplace(fn_());
            } catch (...) {
                error_ = std::current_exception();
            }
            scheduler.PostFromWorker(waiter);
        });
    }
    Result await_resume() {
        if (error_)
            std::rethrow_exception(error_);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*result_);
    }

private:
    F fn_;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result_{};
    std::exception_ptr error_;
};

} // namespace engine
