// A cheap clock for timing short stretches many times a step: the CPU's
// time-stamp counter where there is one. Its ticks become seconds by
// comparing them with the steady clock over a longer span.
#pragma once

#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace ps {

inline std::uint64_t Ticks() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace ps
