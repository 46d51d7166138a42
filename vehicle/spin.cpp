/*
 * The frame's turn multiplies from the left, so it goes about the parent's up axis.
 */
#include "vehicle/spin.h"

#include "core/math.h"
#include "core/runtime.h"

namespace ps {

void Spin::Update() {
  transform().SetLocalRotation(
      Quat::AngleAxis(degreesPerSecond * runtime().clock().deltaTime, {0, 1, 0}) *
      transform().localRotation());
}

}  // namespace ps
