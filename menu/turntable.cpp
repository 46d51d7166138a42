/*
 * Scales the turn by the frame's time, so 20 degrees per second makes a full circle in 18 seconds
 * at any frame rate.
 */
#include "menu/turntable.h"

#include "core/runtime.h"

namespace ps {

void Turntable::Update() {
  transform().Rotate({0, degreesPerSecond * runtime().clock().deltaTime, 0});
}

}  // namespace ps
