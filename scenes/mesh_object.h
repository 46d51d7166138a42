// One coloured primitive in the world, the building block of the procedural
// scenery and vehicles.
#pragma once

#include <string>

#include "core/math.h"
#include "core/mesh_renderer.h"

namespace ps {

class GameObject;
class Runtime;

// What a mesh object is; name the fields that differ from the defaults:
// MeshObject(rt, &car, {.name = "tyre", .size = {d, 0.3f, d}, ...}).
struct MeshObjectSettings {
  std::string name;
  Vec3 position{};     // local, in the parent's space
  Vec3 size{1, 1, 1};  // the object's scale: the shape fits the unit cube
  Color color = Color::White();
  MeshRenderer::Shape shape = MeshRenderer::Shape::kBox;
};

// A child of `parent` (a root object when null).
GameObject& MeshObject(Runtime& rt, GameObject* parent, const MeshObjectSettings& settings);

}  // namespace ps
