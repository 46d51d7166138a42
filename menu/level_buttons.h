// One button of the menu's level list: its number, best score, stars, lock
// and the videos it takes to open it; a tap goes to the menu.
#pragma once

#include <functional>
#include <vector>

#include "core/component.h"

namespace ps {

// The game has one level mode.
constexpr int kLevelMode = 1;

class GameObject;
class Text;

class LevelButtons : public Component {
 public:
  int levelNo = 1;
  std::vector<GameObject*> stars;
  GameObject* lockObj = nullptr;
  GameObject* unlockObj = nullptr;
  Text* levelText = nullptr;
  Text* levelBest = nullptr;
  Text* watchText = nullptr;
  // False when the level's file cannot be played: the button says so and
  // does nothing, whatever the lock.
  bool available = true;
  // When set, asked once in place of `available` the first time the button
  // needs it (when the list is first shown), so a menu that never opens its
  // list reads no level file.
  std::function<bool()> checkAvailable;
  GameObject* unavailableObj = nullptr;

  void Start() override;
  void CheckLock();
  void SetStar();
  void OnLevelClick(int levelNo);
  void OnModeChage(int modeNo);

 private:
  int VideosNeeded() const;
  bool Available();
};

}  // namespace ps
