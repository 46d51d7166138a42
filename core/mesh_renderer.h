// What a world object looks like: a primitive shape in a colour, sized by
// the object's scale. The renderer draws these; headless runs ignore them.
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
