// The camera that follows the player's vehicle: it trails the target and
// eases toward its spot each frame. ChangeCamera cycles its views (chase,
// high chase, top-down); the switch blends over a moment instead of jumping.
// With a focus (the level's bay or finish), the top-down view looks down on
// a point between the car and it, high enough to hold both, so the goal
// is on screen from the start; it comes down to its own height as the car
// nears the goal.
#pragma once

#include <array>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class VehicleCamera : public Component {
 public:
  struct View {
    float distance;    // behind the target
    float height;      // above the target
    float lookHeight;  // the point looked at, above the target
  };
  enum ViewIndex { kChase = 0, kHighChase = 1, kTopDown = 2, kViewCount = 3 };

  // The chase view; the others are set below.
  float distance = 7.5f;
  float height = 3.2f;
  float lookHeight = 1.0f;
  View highChase{11.0f, 7.0f, 0.5f};
  View topDown{0.5f, 18.0f, 0.0f};
  const Transform* focus = nullptr;  // kept in the top-down view with the car
  // Where the car and the focus sit on screen in the top-down view, as
  // shares of half its height below and above the middle: the car clear of
  // the bottom edge, the focus clear of the top bar.
  float carOnScreen = 0.8f, focusOnScreen = 0.55f;
  float topDownMaxHeight = 110.0f;  // m: no higher, however far the focus
  float followSharpness = 6.0f;     // per second; higher follows tighter
  float viewBlendSharpness = 4.0f;  // per second, for view changes

  void SetTarget(Transform* target);
  Transform* target() const { return target_; }
  void LateUpdate() override;
  // Puts the camera at its resting spot behind the target at once.
  void Snap();
  // The next view, wrapping round after the last.
  void ChangeCamera();
  int viewIndex() const { return view_; }
  View view(int index) const;

 private:
  Vec3 Desired() const;
  // The top-down view over the car and the focus: its height, and how far
  // toward the focus it looks.
  float FocusHeight() const;
  float TowardFocus() const;
  Vec3 Look() const;
  Transform* target_ = nullptr;
  int view_ = kChase;
  View current_{7.5f, 3.2f, 1.0f};  // eases toward view(view_)
  float towardFocus_ = 0;           // the share of the way looked toward the focus; eases
};

}  // namespace ps
