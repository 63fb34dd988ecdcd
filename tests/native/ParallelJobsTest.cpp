// Jobs on a few threads: each done once, the calling thread called meanwhile,
// and a failure handed back to it once every thread has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/ParallelJobs.h"

namespace nx::test {
namespace {

using std::chrono::milliseconds;

TEST(ParallelJobsTest, EachJobRunsOnceAndTheCallerIsCalledWhileTheyRun) {
  std::vector<std::atomic<int>> runs(1000);
  std::atomic<bool> called{false};
  RunJobs(
      runs.size(), 4,
      [&](size_t i) {
        ++runs[i];
        // One job lasts until the caller has been called.
        while (i == 500 && !called) std::this_thread::yield();
      },
      milliseconds(1), [&] { called = true; });
  for (const std::atomic<int>& count : runs) ASSERT_EQ(count, 1);
  RunJobs(0, 4, [](size_t) { FAIL(); }, milliseconds(1), [] {});
}

TEST(ParallelJobsTest, AFailureOfAJobOrOfTheCallersWorkIsThrownToTheCaller) {
  EXPECT_THROW(RunJobs(
                   100, 3,
                   [](size_t i) {
                     if (i == 10) throw std::runtime_error("job");
                   },
                   milliseconds(1), [] {}),
               std::runtime_error);
  std::atomic<bool> thrown{false};
  EXPECT_THROW(RunJobs(
                   2, 2,
                   [&](size_t) {
                     while (!thrown) std::this_thread::yield();
                   },
                   milliseconds(1),
                   [&] {
                     thrown = true;
                     throw std::logic_error("caller");
                   }),
               std::logic_error);
}

}  // namespace
}  // namespace nx::test
