/*
 * Checks the pinning of a renderer's numbered worker threads, one to each CPU. Plan is tested on
 * made-up lists, since it only computes who would go where. Spread and Unpin are tested on live
 * threads of this process, with the kernel's own affinity masks read back before, during and
 * after. The rule throughout is all or nothing: if threads and CPUs do not match up exactly, no
 * thread is placed.
 */
#include "platform/desktop/raster_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

#include "tests/support/skip_unless_ci.h"

namespace ps::raster_threads {
namespace {

using Threads = std::vector<Thread>;

TEST(RasterThreadsPlan, OneThreadPerCpuByNumberOrElseNothing) {
  const std::string p(kSoftwareRasterPrefix);
  struct Case {
    const char* what;
    Threads threads;
    std::vector<int> cpus;
    // Ordered by the number in the thread's name, not by thread id or place in the list. Empty
    // means that nothing is placed.
    std::vector<Placement> want;
  };
  const Case cases[] = {
      {"listed out of order, others ignored",
       {{10, "parkshift"}, {12, p + "1"}, {11, p + "0"}, {13, "disk$0"}},
       {0, 1},
       {{11, 0}, {12, 1}}},
      {"by the CPUs' own numbers", {{21, p + "0"}, {22, p + "1"}}, {2, 5}, {{21, 2}, {22, 5}}},
      {"names that only look alike",
       {{1, p + "0"},
        {2, p + "1"},
        {3, p},
        {4, p + "x"},
        {5, p + "1a"},
        {6, p + "-1"},
        {7, "llvmpipe0"}},
       {0, 1},
       {{1, 0}, {2, 1}}},
      {"more threads than CPUs", {{1, p + "0"}, {2, p + "1"}, {3, p + "2"}}, {0, 1}, {}},
      {"fewer threads than CPUs", {{1, p + "0"}, {2, p + "1"}}, {0, 1, 2}, {}},
      {"a lone thread", {{1, p + "0"}}, {3}, {}},
      {"a gap in the numbers", {{1, p + "0"}, {2, p + "2"}}, {0, 1}, {}},
      {"a number twice", {{1, p + "0"}, {2, p + "0"}}, {0, 1}, {}},
      {"no such threads", {{1, "parkshift"}}, {0, 1}, {}},
      {"no CPUs known", {{1, p + "0"}, {2, p + "1"}}, {}, {}},
  };
  for (const Case& c : cases) {
    // The number in a name is an index into the CPU list, not a CPU: with CPUs {2, 5}, thread 0
    // goes to 2 and thread 1 to 5.
    const std::vector<Placement> got = Plan(c.threads, kSoftwareRasterPrefix, c.cpus);
    // Ends the test on a size mismatch, as the loop below would otherwise read past the shorter
    // list.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].tid, c.want[i].tid) << c.what << " #" << i;
      EXPECT_EQ(got[i].cpu, c.want[i].cpu) << c.what << " #" << i;
    }
  }
}

// Asks the kernel for a thread's mask and lists its CPUs in rising order. It uses EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::vector<int> CpusOf(int tid) {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(tid, sizeof set, &set), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

// Real threads named like a renderer's: each ends up on its own CPU, the
// rest of the process keeps every CPU it had.
TEST(RasterThreadsSpread, PlacesLiveThreadsOfThisProcess) {
  const std::vector<int> cpus = AllowedCpus();
  if (cpus.size() < 2) PS_SKIP_UNLESS_CI("needs two CPUs");
  const std::vector<int> mainBefore = CpusOf(gettid());

  // Spread finds threads by name, so it must not run until every thread has set its own.
  std::latch named(static_cast<std::ptrdiff_t>(cpus.size()));
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::vector<int> tids(cpus.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < cpus.size(); ++i)
    threads.emplace_back([&, i] {
      pthread_setname_np(pthread_self(), ("pstest-" + std::to_string(i)).c_str());
      // Each thread writes only its own element of a vector sized beforehand, so no lock is
      // needed; the latch makes the writes visible to the main thread.
      tids[i] = gettid();
      named.count_down();
      std::unique_lock lock(m);
      // Keeps the thread alive while its mask is changed and read.
      cv.wait(lock, [&] { return done; });
    });
  named.wait();

  const std::vector<Placement> placed = Spread("pstest-");
  std::vector<std::vector<int>> after;
  for (int tid : tids) after.push_back(CpusOf(tid));
  const std::vector<int> mainAfter = CpusOf(gettid());
  Unpin(placed);
  std::vector<std::vector<int>> unpinned;
  for (int tid : tids) unpinned.push_back(CpusOf(tid));
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_all();
  for (std::thread& t : threads) t.join();

  // The fatal check waits until the threads are joined: returning earlier would destroy joinable
  // threads, which ends the program.
  ASSERT_EQ(placed.size(), cpus.size());
  for (std::size_t i = 0; i < cpus.size(); ++i)
    EXPECT_EQ(after[i], std::vector<int>{cpus[i]}) << "pstest-" << i;
  EXPECT_EQ(mainAfter, mainBefore);
  for (std::size_t i = 0; i < cpus.size(); ++i)
    EXPECT_EQ(unpinned[i], cpus) << "pstest-" << i << " given back every CPU";
  EXPECT_TRUE(Spread("pstest-").empty()) << "the threads have ended";
}

}  // namespace
}  // namespace ps::raster_threads
