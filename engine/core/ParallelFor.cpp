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

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;)
            job(i);
    };
    WorkerPool& helpers = Helpers();
    const std::size_t helping = count > 1 ? std::min(helpers.ThreadCount(), count - 1) : 0;
    for (std::size_t i = 0; i < helping; ++i)
        helpers.Submit(work);
    work();
    helpers.Drain();
}

} // namespace engine
