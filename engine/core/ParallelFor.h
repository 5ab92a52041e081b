#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs job(0) to job(count - 1) on a few threads at once, the caller's among them, in no set order, and
// returns when every one has run. Jobs touch no scene state and throw nothing. Any thread may call it,
// several at once (each waits for its own jobs only), but not a job.
// The caller first runs `meanwhile`, if given, while the other threads start on the jobs.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                 const std::function<void()>& meanwhile = {});

} // namespace engine
