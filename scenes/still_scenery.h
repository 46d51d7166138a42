// Still scenery under a level's root: what may sit on it, and places in
// the root's space worked out from the transforms down the chain (the level
// is built inactive, before any world matrix is kept).
#pragma once

#include "core/game_object.h"
#include "core/math.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "vehicle/detail_range.h"

namespace ps {

// What may sit on a still object: a look, a collider, a detail switch.
inline bool Still(const GameObject& o) {
  for (const auto& c : o.components()) {
    Component* p = c.get();
    if (!dynamic_cast<MeshRenderer*>(p) && !dynamic_cast<Collider*>(p) &&
        !dynamic_cast<DetailRange*>(p))
      return false;
  }
  return true;
}

// `o` and every object above it, up to `root`, still and active.
inline bool StillUpTo(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p && p != &root; p = p->parent())
    if (!Still(*p) || !p->activeSelf()) return false;
  return true;
}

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
