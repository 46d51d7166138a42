// What a world object looks like: a primitive shape in a colour, sized by
// the object's scale. The renderer draws these; headless runs ignore them.
// At scale 1 every shape fits the unit cube about the object's origin: a
// 1x1x1 box, a sphere and an upright cylinder of diameter and height 1,
// a 1x1 plane lying at y = 0 facing up, and a disc of diameter 1 lying
// there too, seen from above only: a round mark on a face (a wheel's rim).
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace ps {

class MeshRenderer : public Component {
 public:
  enum class Shape { kBox, kCylinder, kSphere, kPlane, kDisc };
  static constexpr int kShapes = 5;
  Shape shape = Shape::kBox;
  Color color = Color::White();
};

}  // namespace ps
