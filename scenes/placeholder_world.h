// The level scene's world: the levels loaded from content and, until the
// vehicles come from content too, stand-in vehicle bodies.
#pragma once

#include <vector>

#include "core/resources.h"
#include "levelfile/content.h"

namespace ps {

class GameObject;
class Runtime;

inline constexpr int kRallyCount = 7;
inline constexpr int kRetroCount = 5;

struct PlaceholderWorld {
  std::vector<GameObject*> levels;   // index = level number; 0 unused, null if left out
  std::vector<GameObject*> spawns;   // index = level number; 0 unused, null if left out
  std::vector<Prefab> rally, retro;  // index = vehicle number; 0 unused
};

PlaceholderWorld BuildPlaceholderWorld(Runtime& runtime);

// The vehicle templates alone, for scenes that show vehicles without levels.
struct PlaceholderVehicles {
  std::vector<Prefab> rally, retro;  // index = vehicle number; 0 unused
};
// Drivable ones carry physics; the others are for showing only.
PlaceholderVehicles BuildPlaceholderVehicles(bool drivable = false);

}  // namespace ps
