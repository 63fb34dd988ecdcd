#pragma once
// A known list of jobs done on a few threads while the calling thread keeps
// its window alive: opening files costs more than reading them, and the
// platform opens several at a time.
#include <chrono>
#include <cstddef>
#include <functional>

namespace nx {

// Runs job(0) .. job(count - 1), each once and in no fixed order, on at most
// `threads` threads, and calls `meanwhile` on the calling thread every
// `period` until they are done. The first exception of a job, of
// `meanwhile` or of starting a thread ends the jobs not yet begun and is
// thrown once all have ended.
void RunJobs(size_t count, size_t threads, const std::function<void(size_t)>& job, std::chrono::milliseconds period,
             const std::function<void()>& meanwhile);

}  // namespace nx
