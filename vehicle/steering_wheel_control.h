// The on-screen steering wheel: held, it turns with the pointer's angle
// around its centre (a full lock either way is `maximumSteeringAngle`
// degrees of wheel); let go, it swings back to the centre. Reports -1 (full
// left) to 1 (full right). A marker on the rim shows how far it is turned.
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace ps {

class SteeringWheelControl : public Component {
 public:
  float maximumSteeringAngle = 270;  // degrees of wheel for a full lock
  float returnSpeed = 540;           // degrees per second back to the centre
  GameObject* rimMarker = nullptr;   // optional; circles the wheel's centre
  float rimRadius = 90;

  float input() const { return wheelAngle_ / maximumSteeringAngle; }
  float wheelAngle() const { return wheelAngle_; }
  bool pressing() const { return pressing_; }

  void Update() override;
  void OnDisable() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  // The pointer's angle clockwise from straight up, or false when it is too
  // near the centre to tell.
  bool PointerAngle(float& degrees) const;
  void PlaceMarker();
  float wheelAngle_ = 0;
  float lastPointer_ = 0;
  bool havePointer_ = false;
  bool pressing_ = false;
};

}  // namespace ps
