/*
 * Creates the object under its parent, then copies the settings into its local transform and a new
 * MeshRenderer, returning the live object for further changes.
 */
#include "scenes/mesh_object.h"

#include "core/runtime.h"

namespace ps {

GameObject& MeshObject(Runtime& rt, GameObject* parent, const MeshObjectSettings& settings) {
  GameObject& o = rt.CreateObject(settings.name, parent);
  o.transform().SetLocalPosition(settings.position);
  o.transform().SetLocalScale(settings.size);
  auto& mesh = o.AddComponent<MeshRenderer>();
  mesh.shape = settings.shape;
  mesh.color = settings.color;
  return o;
}

}  // namespace ps
