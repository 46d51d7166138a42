#include "vehicle/detail_range.h"

#include "core/camera.h"
#include "core/game_object.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"

namespace ps {

void DetailRange::LateUpdate() {
  const Camera* cam = Camera::Main(runtime());
  if (!detail || !cam) return;
  const Vec3 d = cam->transform().position() - transform().position();
  const bool near = d.Length() < range;
  if (detail->activeSelf() != near) detail->SetActive(near);
  if (standIn && standIn->enabled() == near) standIn->SetEnabled(!near);
}

}  // namespace ps
