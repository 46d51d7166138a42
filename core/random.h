// The one random source. Seeded once (--seed), so every draw in a run can
// be repeated.
#pragma once

#include <cstdint>

namespace ps::random {

void Seed(std::uint64_t seed);
// An int in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
// A float in [min, max], both ends included.
float Range(float min, float max);
float Value();  // [0, 1]

}  // namespace ps::random
