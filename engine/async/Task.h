#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// Thrown into a task that awaited another task which was dropped before it finished.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("the awaited task was dropped before it finished") {}
};

namespace detail {

// Reports the exception of a task that nobody awaited: to the log, and to its scene's crash reporter
// while the scene lives.
void ReportUnobserved(std::exception_ptr error, const std::weak_ptr<CrashReporter>& reporter);

struct TaskStateBase {
    bool done = false;
    bool cancelled = false;
    bool observed = false;
    bool detached = false;
    std::exception_ptr error;
    Scheduler::Waiter continuation;
    std::weak_ptr<CrashReporter> reporter;

    void Finish() {
        done = true;
        if (error && detached && !continuation.handle)
            ReportUnobserved(error, reporter);
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

struct PromiseBase {
    std::weak_ptr<Lifetime> owner;
    bool hasOwner = false;
    // Where the coroutine waits: its component's scene's scheduler, else the one running as it starts.
    // It is the running one until the coroutine first waits, so the coroutines it calls meanwhile wait
    // on it too; then the one before is running again (the calls nest, so they hand it back in order).
    Scheduler* scheduler = Scheduler::Running();
    Scheduler* before = nullptr;
    bool beforeFirstWait = false;

    PromiseBase() { RunUntilFirstWait(); }
    // A member coroutine of a component is owned by it: the task is dropped when the component goes.
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) {
        BindOwner(&first);
        RunUntilFirstWait();
    }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    void RunUntilFirstWait() {
        before = Scheduler::SetRunning(scheduler);
        beforeFirstWait = true;
    }
    // Every suspension of the coroutine (a wait or its end) calls this.
    void Suspending() {
        if (std::exchange(beforeFirstWait, false))
            Scheduler::SetRunning(before);
    }

    void BindOwner(const Component* self) {
        owner = self->GetLifetime();
        hasOwner = true;
        scheduler = &self->GetScene().GetScheduler();
    }
    // Anything else (a lambda's closure, a plain argument) owns nothing. The pointer overload is not
    // viable for incomplete closure types, so this one is picked for them without inspecting the type.
    void BindOwner(...) {}

    Scheduler::Waiter MakeWaiter(std::coroutine_handle<> h) {
        Suspending();
        return {h, owner, hasOwner};
    }
};

template <class P>
Scheduler::Waiter WaiterFor(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>)
        return h.promise().MakeWaiter(h);
    else
        return {h, {}, false};
}

// The scheduler a suspending coroutine waits on; throws std::logic_error when it has none.
template <class P>
Scheduler& SchedulerFor(std::coroutine_handle<P> h) {
    Scheduler* scheduler = Scheduler::Running();
    if constexpr (std::is_base_of_v<PromiseBase, P>)
        if (h.promise().scheduler)
            scheduler = h.promise().scheduler;
    if (!scheduler)
        throw std::logic_error("no scheduler: a task that is no component's waits only if it started in a "
                               "scene's frame or under a Scheduler::RunningScope");
    return *scheduler;
}

} // namespace detail

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromise : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    using PromiseBase::PromiseBase;

    ~TaskPromise() {
        if (!state->done) {
            // Dropped before finishing (its owner went away): wake whoever awaits it with an error.
            state->cancelled = true;
            state->done = true;
            if (state->continuation.handle && this->scheduler)
                this->scheduler->ScheduleSoon(state->continuation);
        }
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            h.promise().Suspending();
            auto state = h.promise().state;
            state->Finish();
            Scheduler::Waiter next = state->continuation;
            h.destroy();
            if (!next.handle)
                return std::noop_coroutine();
            if (next.hasOwner) {
                auto owner = next.owner.lock();
                if (!owner || !owner->alive) {
                    next.handle.destroy();
                    return std::noop_coroutine();
                }
            }
            return next.handle;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

template <class T>
struct ValuePromise : TaskPromise<T> {
    using TaskPromise<T>::TaskPromise;
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

struct VoidPromise : TaskPromise<void> {
    using TaskPromise<void>::TaskPromise;
    void return_void() {}
};

} // namespace detail

// An eagerly started coroutine that resumes only on the main thread. Awaiting it yields its result
// or rethrows its exception. Dropping the Task object lets it run on; its exception is then reported.
template <class T>
class Task {
public:
    using promise_type = std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        Release();
        state_ = std::move(other.state_);
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && (state_->error || state_->cancelled); }

    // The result of a finished task; rethrows its exception.
    decltype(auto) Result() {
        if (!IsDone())
            throw std::logic_error("task has not finished");
        state_->observed = true;
        if (state_->error)
            std::rethrow_exception(state_->error);
        if (state_->cancelled)
            throw TaskCancelled();
        if constexpr (!std::is_void_v<T>)
            return std::move(*state_->value);
    }

    auto operator co_await() && { return Awaiter{state_}; }
    auto operator co_await() & { return Awaiter{state_}; }

private:
    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        bool await_ready() const noexcept { return !state || state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            state->continuation = detail::WaiterFor(h);
        }
        T await_resume() {
            if (!state)
                throw std::logic_error("awaiting an empty task");
            state->observed = true;
            state->continuation = {};
            if (state->error)
                std::rethrow_exception(state->error);
            if (state->cancelled)
                throw TaskCancelled();
            if constexpr (!std::is_void_v<T>)
                return std::move(*state->value);
        }
        ~Awaiter() {
            // The awaiting frame is being destroyed while suspended here: forget it.
            if (state && !state->done)
                state->continuation = {};
        }
    };

    void Release() {
        if (!state_)
            return;
        if (state_->done) {
            if (state_->error && !state_->observed)
                detail::ReportUnobserved(state_->error, state_->reporter);
        } else {
            state_->detached = true;
        }
        state_.reset();
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    if (this->scheduler)
        state->reporter = this->scheduler->Reporter();
    return Task<T>(state);
}
} // namespace detail

} // namespace engine
