/*
 * Every draw advances one shared engine, so adding or removing a draw shifts all later results in
 * the run.
 */
#include "core/random.h"

#include <random>

namespace ps::random {
namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e(0x5eed);
  return e;
}
}  // namespace

void Seed(std::uint64_t seed) { engine().seed(seed); }

int Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine());
}

float Range(float min, float max) {
  if (max <= min) return min;
  // Draw in [0, 1] inclusive so both ends can come up.
  double u = static_cast<double>(engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(min + (max - min) * u);
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace ps::random
