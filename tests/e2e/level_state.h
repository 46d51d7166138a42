// One level played by the autopilot through the game's own session, and a
// hash of everything's pose when it ends: the fingerprint the determinism
// tests compare and pin.
#pragma once

#include <cstdint>
#include <string>

namespace ps::e2e {

// What must not change the simulation, put in a run's way.
struct Disturbance {
  bool heapChurn = false;  // blocks allocated and freed before, some kept
  // Far-off objects the level never meets (a static block, a body on a pad
  // of its own, an empty object), made before the level and kept through
  // its load, so every object and physics proxy after them is numbered
  // differently; `reversed` makes them in the opposite order.
  bool unrelatedObjects = false;
  bool reversed = false;
};

struct LevelState {
  int exitCode = -1;
  std::string outcome;     // the autopilot's line, "level 1 completed in ..."
  std::uint64_t hash = 0;  // the end's frame count, every object's name, pose and activity
  std::string Hex() const;
};

// Headless unless `window`: then drawn every frame at a fixed step, which
// needs a display.
LevelState PlayLevel(int level, bool window, const Disturbance& disturbance = {});

}  // namespace ps::e2e
