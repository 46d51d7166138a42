/*
 * Gives each of a group of numbered threads a CPU of its own, and can undo it. Thread names come
 * from /proc and are matched with the CPUs allowed; a plan comes out only when the two fit
 * exactly. What Spread returns is what Unpin needs later. On systems other than Linux the lists
 * are empty and nothing is placed.
 */
#include "platform/desktop/raster_threads.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "core/log.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace ps::raster_threads {

std::vector<Placement> Plan(const std::vector<Thread>& threads, std::string_view prefix,
                            const std::vector<int>& cpus) {
  std::vector<std::optional<int>> byIndex(cpus.size());
  std::size_t named = 0;
  for (const Thread& t : threads) {
    if (!t.name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(t.name).substr(prefix.size());
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The rest of the name must be a number to its last character: with the prefix "llvmpipe-",
    // "llvmpipe-1x" is ignored and not counted.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) continue;
    ++named;
    if (index >= byIndex.size() || byIndex[index]) return {};
    byIndex[index] = t.tid;
  }
  // With as many threads as CPUs, and each index in range and used once, every entry of byIndex is
  // filled before it is read below. Threads 0, 1 and 3 on three CPUs already failed above, as 3 is
  // out of range.
  if (named < 2 || named != cpus.size()) return {};
  std::vector<Placement> plan;
  for (std::size_t i = 0; i < cpus.size(); ++i) plan.push_back({*byIndex[i], cpus[i]});
  return plan;
}

#ifdef __linux__

std::vector<Thread> OwnThreads() {
  std::vector<Thread> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    Thread t;
    const std::string id = entry.path().filename().string();
    if (std::from_chars(id.data(), id.data() + id.size(), t.tid).ec != std::errc()) continue;
    std::ifstream comm(entry.path() / "comm");
    if (!std::getline(comm, t.name)) continue;  // the thread has just ended
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<int> AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // 0 means the calling thread, so a caller that is itself pinned would see only its own CPU here.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return {};
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

std::vector<Placement> Spread(std::string_view prefix) {
  std::vector<Placement> plan = Plan(OwnThreads(), prefix, AllowedCpus());
  for (const Placement& p : plan) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(p.cpu, &one);
    if (sched_setaffinity(p.tid, sizeof one, &one) != 0) {
      log::ErrorOnce("raster-threads",
                     "raster threads left to the scheduler: the system "
                     "refused to place thread " +
                         std::to_string(p.tid));
      return {};
    }
  }
  return plan;
}

void Unpin(const std::vector<Placement>& placed) {
  cpu_set_t all;
  CPU_ZERO(&all);
  for (int cpu : AllowedCpus()) CPU_SET(cpu, &all);
  for (const Placement& p : placed) sched_setaffinity(p.tid, sizeof all, &all);
}

#else

std::vector<Thread> OwnThreads() { return {}; }
std::vector<int> AllowedCpus() { return {}; }
std::vector<Placement> Spread(std::string_view) { return {}; }
void Unpin(const std::vector<Placement>&) {}

#endif

}  // namespace ps::raster_threads
