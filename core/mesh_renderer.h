// What a world object looks like: a primitive shape in a colour, sized by
// the object's scale. The renderer draws these; headless runs ignore them.
// At scale 1 every shape fits the unit cube about the object's origin: a
// 1x1x1 box, a sphere and an upright cylinder of diameter and height 1,
// and a 1x1 plane lying at y = 0 facing up.
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace ps {

class MeshRenderer : public Component {
 public:
  enum class Shape { kBox, kCylinder, kSphere, kPlane };
  Shape shape = Shape::kBox;
  Color color = Color::White();
};

}  // namespace ps
