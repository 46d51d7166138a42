// The drawn scenes of the promotion pictures: sky, sun and hills, a road,
// a field, the sea or a runway, and the game's vehicle on it.
#pragma once

#include "raster.h"

namespace promo {

enum class Vehicle { kTowTruck, kFerry, kTractor, kPlane, kBus };

struct Palette {
  Rgb skyTop, skyBottom, hills, ground, body, trim;
};

// The whole picture: the scene for `vehicle`, the vehicle `length`
// pixels long with its middle at `centreX` and its wheels on the ground.
void PaintScene(Raster& r, Vehicle vehicle, const Palette& p, float centreX, float length);

}  // namespace promo
