// Mesa's software renderer hands each frame to its raster threads at once
// and waits for the last of them. With as many threads as CPUs, the
// scheduler now and then wakes two on one CPU and leaves them there for the
// whole frame, which then takes twice as long (on two CPUs about one frame
// in fifty). Giving each thread a CPU of its own takes those frames away;
// the threads share out the frame's tiles between them, so one that is held
// up by another program delays only the tile in hand. Whether that wins on
// a given machine is measured while the game runs (raster_trial.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ps::raster_threads {

// The renderer's threads are named "llvmpipe-0", "llvmpipe-1", ...
inline constexpr std::string_view kSoftwareRasterPrefix = "llvmpipe-";

struct Thread {
  int tid = 0;
  std::string name;
};

struct Placement {
  int tid = 0;
  int cpu = 0;
};

// Thread `prefix`N gets cpus[N]: only when the threads so named are
// numbered 0..count-1 and match the CPUs one for one. Any other mix (more
// threads than CPUs, fewer, a gap, a lone thread) is left to the scheduler,
// which does no worse there. Threads of other names are ignored.
std::vector<Placement> Plan(const std::vector<Thread>& threads, std::string_view prefix,
                            const std::vector<int>& cpus);

// This process's threads and the CPUs it may run on (Linux; empty elsewhere).
std::vector<Thread> OwnThreads();
std::vector<int> AllowedCpus();

// Plans and applies; returns the placements made (empty when none apply or
// the system refuses; a refusal undoes nothing and is logged once).
std::vector<Placement> Spread(std::string_view prefix);
// Gives the placed threads back every CPU the process may use.
void Unpin(const std::vector<Placement>& placed);

}  // namespace ps::raster_threads
