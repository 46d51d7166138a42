/*
 * A press starts with no drag, as both points are set to the pointer. A single move of 8 pixels
 * then reports 8, 4, 2 over the following frames.
 */
#include "vehicle/touch_zone.h"

namespace ps {

Vec2 TouchZone::Drag(const Input& input) {
  Vec2 pointer = input.pointerPosition();
  Vec2 screen{pointer.x, kScreenHeight - pointer.y};
  bool wasHeld = held_;
  held_ = input.pointerHeld();
  if (!held_) return {};
  if (!wasHeld) {
    previous_ = screen;
    current_ = screen;
  }
  current_ = screen;
  Vec2 drag = current_ - previous_;
  previous_ = previous_ + (current_ - previous_) * 0.5f;
  return drag;
}

}  // namespace ps
