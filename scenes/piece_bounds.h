// The box about a merged piece along the world's axes, so the passes over a
// merge's pieces try only those that meet: a street's patch holds hundreds.
#pragma once

#include <cmath>

#include "core/baked_mesh.h"

namespace ps {

// How far past a face the merge passes try whether another box holds it, m:
// the hidden-face pass and the face cut must call the same faces covered.
constexpr float kJustOutside = 1e-3f;

struct PieceBounds {
  Vec3 lo, hi;

  // The piece's own, grown by `margin` all round.
  static PieceBounds Of(const BakedPiece& p, float margin) {
    const Vec3 half{(std::abs(p.x.x) + std::abs(p.y.x) + std::abs(p.z.x)) / 2 + margin,
                    (std::abs(p.x.y) + std::abs(p.y.y) + std::abs(p.z.y)) / 2 + margin,
                    (std::abs(p.x.z) + std::abs(p.y.z) + std::abs(p.z.z)) / 2 + margin};
    return {p.origin - half, p.origin + half};
  }

  bool Meets(const PieceBounds& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y && lo.z <= o.hi.z &&
           o.lo.z <= hi.z;
  }
};

}  // namespace ps
