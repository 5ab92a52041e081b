#include "engine/core/ParallelFor.h"

#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Its own threads, not the scene's file workers: nothing waits on them across a frame, and a script's
// waits never see them busy.
WorkerPool& Helpers() {
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1);
    return pool;
}

// One call's jobs. A helper that starts after they are all taken finds none and touches nothing else,
// so the caller waits for the jobs, never for helpers busy with another caller's.
struct Shared {
    std::size_t count;
    const std::function<void(std::size_t)>* job;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;

    void Work() {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            (*job)(i);
            std::lock_guard lock(mutex);
            if (++done == count)
                finished.notify_all();
        }
    }
};

} // namespace

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                 const std::function<void()>& meanwhile) {
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->job = &job;
    WorkerPool& helpers = Helpers();
    // The caller takes jobs too, once its own work is done.
    const std::size_t others = meanwhile ? count : (count > 0 ? count - 1 : 0);
    for (std::size_t i = 0; i < std::min(helpers.ThreadCount(), others); ++i)
        helpers.Submit([shared] { shared->Work(); });
    // The helpers hold the caller's job: a failure of the caller's own work waits for them too.
    std::exception_ptr failure;
    if (meanwhile)
        try {
            meanwhile();
        } catch (...) {
            failure = std::current_exception();
        }
    shared->Work();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == count; });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace engine
