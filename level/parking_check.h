// Winning by parking: the bay's three volumes, and the four-second check
// with its ring once the lever is in P while all three are occupied.
#pragma once

#include <functional>
#include <string>

#include "core/component.h"
#include "core/routine.h"

namespace ps {

class Image;

class ParkingCheck {
 public:
  explicit ParkingCheck(Component& owner) : owner_(owner) {}

  // The bay's volumes are occupied; isStay: all three, and none left since.
  bool isFront = false, isback = false, isMiddle = false;
  bool isStay = false;
  Image* parkingImage = nullptr;  // the check's progress ring
  RoutineHandle parkingRoutine;
  // Run when the ring is full, and a second later to complete the level.
  std::function<void()> onHeld, onParked;

  void OnPark(const std::string& currentCol);
  void OnNotPark(const std::string& currentCol);
  void StopParking();
  void OnParkGear();
  Routine CheckForParking();
  // The vehicle was removed: it never reports leaving the bay.
  void Forget();
  void HideRing();

 private:
  Component& owner_;
};

}  // namespace ps
