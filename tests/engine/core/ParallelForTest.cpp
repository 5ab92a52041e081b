/*
 * Runs ParallelFor with jobs and, in some tests, work of the caller's own, and checks that each
 * index runs once and that the call returns at the right moment. Where threads wait for one
 * another, they share a mutex, a condition variable and flags, with a ten-second limit so that a
 * failure is reported instead of hanging.
 */
#include "engine/core/ParallelFor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

TEST(ParallelForTest, RunsEveryJobOnceAndTheCallersOwnWorkOnItsThread) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
        // The counters are atomic because jobs may run on several threads. With a count of 0 there
        // are no jobs, yet the caller's own work must still run.
        std::vector<std::atomic<int>> runs(count);
        int meanwhile = 0;
        std::thread::id meanwhileThread;
        ParallelFor(
            count, [&](std::size_t i) { ++runs[i]; },
            [&] {
                ++meanwhile;
                meanwhileThread = std::this_thread::get_id();
            });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i], 1) << "job " << i << " of " << count;
        EXPECT_EQ(meanwhile, 1);
        EXPECT_EQ(meanwhileThread, std::this_thread::get_id());
    }
}

TEST(ParallelForTest, JobsRunAtTheSameTimeAsTheCallersOwnWork) {
    // The job waits for the caller's own work to start, which waits for the job: only threads working
    // at once finish both.
    std::mutex mutex;
    std::condition_variable changed;
    bool jobStarted = false, callerStarted = false, jobSawCaller = false, callerSawJob = false;
    // Sets this side's flag, then waits for the other's. The wait lets go of the mutex, so the
    // other side can get in; the result is false if it has not come within the limit.
    auto meet = [&](bool& mine, const bool& other) {
        std::unique_lock lock(mutex);
        mine = true;
        changed.notify_all();
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return other; });
    };
    ParallelFor(
        1, [&](std::size_t) { jobSawCaller = meet(jobStarted, callerStarted); },
        [&] { callerSawJob = meet(callerStarted, jobStarted); });
    EXPECT_TRUE(jobSawCaller);
    EXPECT_TRUE(callerSawJob);
}

TEST(ParallelForTest, ACallWaitsForItsOwnJobsNotForAnotherCallers) {
    // One caller's jobs hold every thread they get until released; a second call meanwhile still ends.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    // Up to eight jobs block here at once, which would starve the second call if it depended on
    // free pool threads.
    std::thread holder([&] {
        ParallelFor(8, [&](std::size_t) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
        });
    });
    std::atomic<int> runs{0};
    bool ended = false;
    std::thread second([&] {
        ParallelFor(3, [&](std::size_t) { ++runs; });
        // The flag changes under the mutex, so the main thread cannot miss it between its check
        // and its wait.
        std::lock_guard lock(mutex);
        ended = true;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // EXPECT rather than ASSERT: an early return would leave the jobs unreleased and destroy
        // threads not yet joined, which ends the program.
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return ended; }));
        released = true;
        changed.notify_all();
    }
    holder.join();
    second.join();
    EXPECT_EQ(runs, 3);
}

TEST(ParallelForTest, TheCallersFailureComesBackOnceEveryJobHasRun) {
    constexpr std::size_t count = 200;
    std::vector<std::atomic<int>> runs(count);
    EXPECT_THROW(ParallelFor(
                     count,
                     [&](std::size_t i) {
                         // The delay makes it likely that jobs are still outstanding when the
                         // caller's work throws. Jobs use runs by reference, so a call that
                         // returned before they finished would also let them outlive it.
                         std::this_thread::sleep_for(std::chrono::microseconds(50));
                         ++runs[i];
                     },
                     [] { throw std::runtime_error("the caller's own work failed"); }),
                 std::runtime_error);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i], 1) << "job " << i;
}
