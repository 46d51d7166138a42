// Scenery that never moves, merged at load: many boxes and planes, each with
// its own colour, placed in the object's space once, so the renderer makes
// one mesh of them and draws it in a call or two with one transform instead
// of one object at a time. Headless runs ignore it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/mesh_renderer.h"

namespace ps {

struct BakedPiece {
  MeshRenderer::Shape shape = MeshRenderer::Shape::kBox;  // a box or a plane
  // Where the unit shape goes, in the object's space: its axes and centre.
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin{};
  Color color = Color::White();
  // The box's faces drawn, a bit each (FaceBit): those another piece hides
  // are left out, as the software renderer shades a hidden face all the
  // same. A plane has the one face, +y.
  static constexpr std::uint8_t kAllFaces = 0x3f;
  std::uint8_t faces = kAllFaces;
};

// The bit of the unit box's face with outward normal `n` (+x, -x, +y, -y,
// +z, -z: bits 0 to 5).
constexpr std::uint8_t FaceBit(Vec3 n) {
  const float ax = n.x < 0 ? -n.x : n.x, ay = n.y < 0 ? -n.y : n.y, az = n.z < 0 ? -n.z : n.z;
  const int axis = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
  const float along = axis == 0 ? n.x : axis == 1 ? n.y : n.z;
  return static_cast<std::uint8_t>(1u << (axis * 2 + (along < 0 ? 1 : 0)));
}

struct BakedGeometry {
  std::vector<BakedPiece> pieces;  // drawn in this order
  Vec3 centre{};                   // where the distance to the camera is taken
};

// The box about every piece, in the object's space; false when there is none.
inline bool BoundsOf(const BakedGeometry& g, Vec3& lo, Vec3& hi) {
  lo = {1e30f, 1e30f, 1e30f};
  hi = {-1e30f, -1e30f, -1e30f};
  for (const BakedPiece& p : g.pieces)
    for (int i = 0; i < 8; ++i) {
      const Vec3 c = p.origin + p.x * (i & 1 ? 0.5f : -0.5f) + p.y * (i & 2 ? 0.5f : -0.5f) +
                     p.z * (i & 4 ? 0.5f : -0.5f);
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
  return !g.pieces.empty();
}

class BakedMesh : public Component {
 public:
  // Shared and never changed once set: the renderer keeps its mesh as long
  // as the geometry lives.
  std::shared_ptr<const BakedGeometry> geometry;
  // Drawn only while the camera is nearer the centre than `nearOnly`, or
  // only while it is farther than `farOnly`; 0: always.
  float nearOnly = 0, farOnly = 0;
};

}  // namespace ps
