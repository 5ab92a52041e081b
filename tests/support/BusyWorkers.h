#pragma once

#include "engine/core/Scene.h"
#include "engine/core/WorkerPool.h"

#include <future>

namespace engine::test {

// Keeps every worker thread of a scene busy while it lives: work submitted meanwhile waits.
class BusyWorkers {
public:
    explicit BusyWorkers(Scene& scene) {
        WorkerPool& pool = scene.GetScheduler().Workers();
        for (std::size_t i = 0; i < pool.ThreadCount(); ++i)
            pool.Submit([released = released] { released.wait(); });
    }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;
    ~BusyWorkers() { release.set_value(); }

private:
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
};

} // namespace engine::test
