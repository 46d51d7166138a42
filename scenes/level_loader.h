// Builds the level scene's level roots from the content files: each root
// carries its scenery, pickups, triggers, props and start trigger, and
// each level has its spawn marker. A file that cannot be used is reported
// once ("file: field: reason") and its level is left out.
#pragma once

#include <string>
#include <vector>

#include "levelfile/level_file.h"

namespace ps {

class GameObject;
class Runtime;

struct LoadedLevels {
  std::vector<GameObject*> levels;  // index = level number; null where left out
  std::vector<GameObject*> spawns;  // index = level number; null where left out
};

// The root "LevelN", inactive, with everything the level holds.
GameObject& BuildLevel(Runtime& rt, const levels::Level& level);
// The spawn marker "carPosN": the vehicle's pose at the start.
GameObject& BuildSpawn(Runtime& rt, const levels::Level& level);

// The level to be played, of levels 1 to `count` in
// `contentDir`/levels/levelNN.json: `wanted`, or when its file cannot be used
// the one the level controller falls back to. Only that level is built (the
// scene is loaded again for another level); the other slots stay null.
LoadedLevels LoadPlayedLevel(Runtime& rt, const std::string& contentDir, int count, int wanted);

// A level whose file was already read and checked by whoever starts the
// game on it (autoplay, the bench). While one is open, LoadPlayedLevel
// builds that level from it rather than reading the file again.
class HandedLevel {
 public:
  explicit HandedLevel(levels::Level level);
  ~HandedLevel();
  HandedLevel(const HandedLevel&) = delete;
  HandedLevel& operator=(const HandedLevel&) = delete;

  static inline HandedLevel* instance = nullptr;
  const levels::Level& level() const { return level_; }

 private:
  levels::Level level_;
  HandedLevel* previous_;
};

// Whether level `n`'s file can be played (levels::ReadLevel); when not, says
// why once.
bool LevelPlayable(const std::string& contentDir, int n);

}  // namespace ps
