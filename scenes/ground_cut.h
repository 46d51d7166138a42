// Most of a street's ground lies under paint, pavements and buildings: drawn
// whole, a software renderer rasterises it there as well, then rasterises
// what covers it. The ground's look is made instead of pieces where nothing
// still and opaque lies over it, which the scenery merge then takes.
#pragma once

#include <vector>

#include "core/math.h"

namespace ps {

class GameObject;
class Runtime;

// A rectangle on the ground, in the ground's plane (x, z): its middle and
// the half-extents along its own two sides.
struct Footprint {
  Vec2 centre;
  Vec2 halfX, halfZ;
};

// An axis-aligned piece of ground: its middle and size.
struct GroundPiece {
  Vec2 centre;
  Vec2 size;
};

// Pieces covering the axis-aligned ground (`centre`, `size`) except cells of
// `cell` m wholly inside one of `covers`; none longer than `longest`. Every
// point of the ground outside the covers lies in exactly one piece.
std::vector<GroundPiece> UncoveredGround(Vec2 centre, Vec2 size,
                                         const std::vector<Footprint>& covers, float cell,
                                         float longest);

// Gives `ground` (an unturned unit plane scaled to the ground, under `root`)
// a look of pieces under `root` and a `GroundOutline`; its collider stays.
// Covers are the flat planes just above it and the boxes standing on it,
// on objects that hold nothing but looks and colliders up to `root`, with
// no distance switch. Leaves the ground whole when nothing covers it.
void CutGroundUnderCovers(Runtime& rt, GameObject& root, GameObject& ground);

}  // namespace ps
