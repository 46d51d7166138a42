#include "scenes/mesh_object.h"

#include "core/runtime.h"

namespace ps {

GameObject& MeshObject(Runtime& rt, GameObject* parent, const std::string& name, Vec3 pos,
                       Vec3 size, Color color, MeshRenderer::Shape shape) {
  GameObject& o = rt.CreateObject(name, parent);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalScale(size);
  auto& mesh = o.AddComponent<MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  return o;
}

}  // namespace ps
