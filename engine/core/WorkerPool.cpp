/*
 * Threads take jobs from one queue in the order submitted, with the queue, the busy count and the
 * stop flag all guarded by mutex_.
 */
#include "engine/core/WorkerPool.h"

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && busy_ == 0; });
}

bool WorkerPool::Idle() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty() && busy_ == 0;
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // An empty queue here means the pool is stopping; jobs still queued at that point are
            // run first, so the destructor waits for them.
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the removal, so Idle and Drain never see a job that
            // is neither queued nor busy.
            ++busy_;
        }
        job();
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

} // namespace engine
