// Places under a level's root, worked out from the transforms down the
// chain: the level is built inactive, before any world matrix is kept.
#pragma once

#include "core/game_object.h"
#include "core/math.h"

namespace ps {

// A point of `o`'s space in `root`'s.
inline Vec3 InRoot(const GameObject& o, const GameObject& root, Vec3 p) {
  for (const GameObject* g = &o; g && g != &root; g = g->parent()) {
    const Transform& t = g->transform();
    const Vec3 s = t.localScale();
    p = t.localPosition() + t.localRotation() * Vec3{p.x * s.x, p.y * s.y, p.z * s.z};
  }
  return p;
}

}  // namespace ps
