// The level's scenery drawn as what it stands for: buildings with windows,
// parked cars, cones and barriers in warning colours, roads with their
// lines and pavements, trees, pickups. Looks only: every collider and
// trigger stays as the level file made it.
#pragma once

#include "levelfile/level.h"

namespace ps {

class GameObject;
class Runtime;

// The looks of a box the level file placed (`b`), made before the box
// itself: drawn first, they hide the box's pixels behind them from the
// depth test instead of being shaded over them. FinishDressing then ties
// them to the box's object: the plain box hidden where the looks replace
// it, the detail shown only near the camera.
struct BoxDressing {
  GameObject* detail = nullptr;  // shown only within `range` of the camera
  float range = 0;
  bool hideBox = false;      // the looks replace the box everywhere
  bool nearOnlyBox = false;  // the box stands in for the detail far off
};
BoxDressing DressBox(Runtime& rt, GameObject& root, const levels::Box& b);
void FinishDressing(GameObject& box, const BoxDressing& dressing);

// A road's painted lines and the pavements either side of it.
void DressRoad(Runtime& rt, GameObject& root, const levels::Paint& road);

// Trees and bushes along the inside of the level's walls.
void PlantTrees(Runtime& rt, GameObject& root, const levels::Level& level);

// A five-pointed star and a coin on its rim, turning, under `pickup`.
void AddStarLooks(Runtime& rt, GameObject& pickup);
void AddCoinLooks(Runtime& rt, GameObject& pickup);

}  // namespace ps
