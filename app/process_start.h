// When this process started, on the steady clock, so start-up timings
// count everything the player waits for: the dynamic loader, library set-up
// and the program's own start.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace ps::app {

struct ProcessStartTime {
  std::chrono::steady_clock::time_point at;
  // The kernel's start time of the process (its fork, from /proc/self/stat),
  // kept in whole clock ticks rounded down, so a duration from it may read
  // up to one tick (10 ms) long, never short. Otherwise, where /proc cannot
  // tell, the moment this program's static data was set up, which misses
  // the loader's share.
  bool fromKernel = false;
};
ProcessStartTime ProcessStart();

// The start time field of a /proc/<pid>/stat line, in clock ticks since
// boot; empty when the line is not one.
std::optional<long long> StartTicksFromStat(std::string_view line);

}  // namespace ps::app
