// One coloured primitive in the world, the building block of the procedural
// scenery and vehicles.
#pragma once

#include <string>

#include "core/math.h"
#include "core/mesh_renderer.h"

namespace ps {

class GameObject;
class Runtime;

// A child of `parent` (a root object when null) at `pos`, sized by `size`.
GameObject& MeshObject(Runtime& rt, GameObject* parent, const std::string& name, Vec3 pos,
                       Vec3 size, Color color,
                       MeshRenderer::Shape shape = MeshRenderer::Shape::kBox);

}  // namespace ps
