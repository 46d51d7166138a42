// The level's scenery drawn as what it stands for: buildings with windows,
// parked cars, cones and barriers in warning colours, roads with their
// lines and pavements, trees, pickups. Looks only: every collider and
// trigger stays as the level file made it.
#pragma once

#include "levelfile/level.h"

namespace ps {

class GameObject;
class Runtime;

// Dresses a box the level file placed (`box` is its object, the file's
// values in `b`); the plain box is hidden where the looks replace it.
void DressBox(Runtime& rt, GameObject& root, GameObject& box, const levels::Box& b);

// A road's painted lines and the pavements either side of it.
void DressRoad(Runtime& rt, GameObject& root, const levels::Paint& road);

// Trees and bushes along the inside of the level's walls.
void PlantTrees(Runtime& rt, GameObject& root, const levels::Level& level);

// A five-pointed star and a coin on its rim, turning, under `pickup`.
void AddStarLooks(Runtime& rt, GameObject& pickup);
void AddCoinLooks(Runtime& rt, GameObject& pickup);

}  // namespace ps
