#include "services/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace nx {

void RunJobs(size_t count, size_t threads, const std::function<void(size_t)>& job, std::chrono::milliseconds period,
             const std::function<void()>& meanwhile) {
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable ended;
  const size_t started = std::min(count, std::max<size_t>(threads, 1));
  size_t running = started;  // under the lock
  std::exception_ptr failure;
  auto fail = [&] {
    std::lock_guard lock(mutex);
    if (!failure) failure = std::current_exception();
    next = count;
  };
  auto work = [&] {
    for (size_t i; (i = next++) < count;) try {
        job(i);
      } catch (...) {
        fail();
      }
    // Notified under the lock: the waiting thread may return, and these
    // variables go, as soon as it sees none running.
    std::lock_guard lock(mutex);
    if (--running == 0) ended.notify_one();
  };
  std::vector<std::thread> pool;
  pool.reserve(started);
  try {
    for (size_t t = 0; t < started; ++t) pool.emplace_back(work);
  } catch (...) {
    // Those that started end what they took; the rest is not begun.
    fail();
    std::lock_guard lock(mutex);
    running -= started - pool.size();
  }
  std::unique_lock lock(mutex);
  while (!ended.wait_for(lock, period, [&] { return running == 0; })) {
    lock.unlock();
    try {
      meanwhile();
    } catch (...) {
      fail();
    }
    lock.lock();
  }
  lock.unlock();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace nx
