// Scenery that never moves, merged at load: many boxes and planes, each with
// its own colour, placed in the object's space once, so the renderer makes
// one mesh of them and draws it in a call or two with one transform instead
// of one object at a time. Headless runs ignore it.
#pragma once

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
};

struct BakedGeometry {
  std::vector<BakedPiece> pieces;  // drawn in this order
  Vec3 centre{};                   // where the distance to the camera is taken
};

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
