// Still scenery under a root (a level's, a vehicle's model): what may sit
// on it, and places in the root's space worked out from the transforms down
// the chain (a level is built inactive, before any world matrix is kept).
#pragma once

#include <vector>

#include "core/baked_mesh.h"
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

// Every mesh of `o`'s subtree, `o`'s own first.
inline void MeshesUnder(GameObject& o, std::vector<MeshRenderer*>& out) {
  if (auto* m = o.GetComponent<MeshRenderer>()) out.push_back(m);
  for (GameObject* c : o.children()) MeshesUnder(*c, out);
}

// `m`'s unit shape placed in `root`'s space, as a merged mesh takes it.
inline BakedPiece PieceOf(const GameObject& o, const GameObject& root, const MeshRenderer& m) {
  auto apply = [&](Vec3 p) { return InRoot(o, root, p); };
  BakedPiece piece;
  piece.shape = m.shape;
  piece.color = m.color;
  piece.origin = apply({});
  piece.x = apply({1, 0, 0}) - piece.origin;
  piece.y = apply({0, 1, 0}) - piece.origin;
  piece.z = apply({0, 0, 1}) - piece.origin;
  return piece;
}

}  // namespace ps
