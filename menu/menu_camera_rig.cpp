/*
 * Start puts the camera straight on the wanted view; LateUpdate then eases it there frame by
 * frame.
 */
#include "menu/menu_camera_rig.h"

#include <algorithm>

#include "core/animator.h"
#include "core/runtime.h"

namespace ps {

const MenuCameraRig::View* MenuCameraRig::Wanted() const {
  auto* animator = GetComponent<Animator>();
  int index = animator ? animator->GetInteger("Index") : 0;
  // An index without a view gives null, and the camera stays where it is.
  if (index < 0 || index >= static_cast<int>(views.size())) return nullptr;
  return &views[static_cast<std::size_t>(index)];
}

void MenuCameraRig::Start() {
  if (const View* v = Wanted()) {
    transform().SetLocalPosition(v->position);
    transform().SetLocalEulerAngles(v->eulerAngles);
  }
}

void MenuCameraRig::LateUpdate() {
  const View* v = Wanted();
  if (!v) return;
  // At rate 6 a 1/60 s frame covers a tenth of the remaining way; a 0.25 s frame gives 1.5, cut to
  // 1 so the camera does not overshoot.
  float t = std::clamp(followRate * runtime().clock().deltaTime, 0.0f, 1.0f);
  Transform& tr = transform();
  tr.SetLocalPosition(Lerp(tr.localPosition(), v->position, t));
  tr.SetLocalRotation(Slerp(tr.localRotation(), Quat::Euler(v->eulerAngles), t));
}

}  // namespace ps
