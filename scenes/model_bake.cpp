/*
 * Gathers the mergeable renderers under a model, turns each into a piece placed relative to the
 * model, removes covered faces and stores the result in a BakedMesh. The source renderers are
 * destroyed only after that, since the pieces are read from them.
 */
#include "scenes/model_bake.h"

#include <memory>
#include <vector>

#include "core/baked_mesh.h"
#include "core/game_object.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"
#include "scenes/face_cut.h"
#include "scenes/hidden_faces.h"
#include "scenes/still_scenery.h"

namespace ps {

void BakeModel(Runtime& rt, GameObject& model, const std::set<const MeshRenderer*>& keep) {
  using Shape = MeshRenderer::Shape;
  std::vector<MeshRenderer*> all;
  MeshesUnder(model, all);
  BakedGeometry geometry;
  std::vector<MeshRenderer*> taken;
  for (MeshRenderer* m : all) {
    if (keep.contains(m) || m->destroyed() || !m->enabled()) continue;
    if ((m->shape != Shape::kBox && m->shape != Shape::kPlane) || m->color.a < 0.999f) continue;
    // The model itself is exempt from the stillness test: it may move, because the merged mesh
    // moves with it.
    if (&m->gameObject() != &model && !StillUpTo(m->gameObject(), model)) continue;
    geometry.pieces.push_back(PieceOf(m->gameObject(), model, *m));
    taken.push_back(m);
  }
  // With nothing to merge, the model is left untouched and gets no BakedMesh.
  if (taken.empty()) return;
  DropHiddenFaces(geometry.pieces);
  CutCoveredFaces(geometry.pieces);
  model.AddComponent<BakedMesh>().geometry =
      std::make_shared<const BakedGeometry>(std::move(geometry));
  for (MeshRenderer* m : taken) {
    GameObject& o = m->gameObject();
    rt.Destroy(*m);
    bool empty = o.children().empty() && &o != &model;
    // A destroyed component can still be in the list, so each one is asked. A single live
    // component, or a child, keeps the object.
    for (const auto& c : o.components()) empty = empty && c->destroyed();
    if (empty) rt.Destroy(o);
  }
}

}  // namespace ps
