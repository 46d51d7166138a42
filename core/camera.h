// A camera in the world; the one tagged "MainCamera" is the main camera.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  int depth = 0;
  float aspect = 16.0f / 9.0f;  // view width over height
  // The first active camera tagged "MainCamera", or null.
  static Camera* Main(Runtime& runtime);
};

// Whether a world point, or a box of world-axis half extents about a
// centre, lies in the camera's view volume (its object's pose, field of
// view, aspect and clip planes); a box counts when any part may be inside.
bool IsVisibleFrom(const Camera& camera, Vec3 worldPoint);
bool IsVisibleFrom(const Camera& camera, Vec3 center, Vec3 halfExtents);

// The sky: a named material with its colours, set per level.
struct SkyMaterial {
  std::string name;
  Color top = Color::Hex(0x4a90d9);
  Color horizon = Color::Hex(0xcfe6f7);
  bool operator==(const SkyMaterial& o) const { return name == o.name; }
};

struct RenderSettings {
  SkyMaterial skybox;
  Color ambient = Color::Hex(0x8090a0);
};

}  // namespace ps
