#include "engine/core/ParallelFor.h"

#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine {

namespace {

// Its own threads, not the scene's file workers: nothing waits on them across a frame, and a script's
// waits never see them busy.
WorkerPool& Helpers() {
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1);
    return pool;
}

} // namespace

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                 const std::function<void()>& meanwhile) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;)
            job(i);
    };
    WorkerPool& helpers = Helpers();
    // The caller takes jobs too, once its own work is done.
    const std::size_t others = meanwhile ? count : (count > 0 ? count - 1 : 0);
    const std::size_t helping = std::min(helpers.ThreadCount(), others);
    for (std::size_t i = 0; i < helping; ++i)
        helpers.Submit(work);
    if (meanwhile)
        meanwhile();
    work();
    helpers.Drain();
}

} // namespace engine
