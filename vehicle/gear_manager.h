// The on-screen automatic lever: P, R and D buttons slide the knob between
// markers; R is reached through a notch beside D, so P <-> R passes D. The
// gear is published in `gearisIn` for the engine sound, and reaching P tells
// the level controller, which starts its parking check.
#pragma once

#include <string>

#include "core/component.h"
#include "level/gear_state.h"

namespace ps {

class LevelVehicleLink;

class GearManager : public Component {
 public:
  GameObject* gearObj = nullptr;  // the knob that moves
  GameObject* pointR = nullptr;   // markers: the knob goes to their local x and y
  GameObject* pointD = nullptr;
  GameObject* pointP = nullptr;
  GameObject* pointBtw = nullptr;     // the notch between D and R
  LevelVehicleLink* GameM = nullptr;  // the level controller, when the lever starts
  std::string currentPoint = "D";
  // Process-wide, shared with the level (level/gear_state.h).
  static inline int& gearisIn = GearState::gearisIn;

  static constexpr float kMoveTime = 0.15f;

  void Start() override;
  void OnParkPadal();
  void OnReverse();
  void OnDrive();
  // Second steps of the two-step moves, run by name when the first ends.
  void FromBtnToR();
  void FromBtnToD();
  void FromBtnToDForP();
  void OnClick();
  const MethodTable* Methods() const override;

 private:
  // Slides the knob to the marker; `then` runs on this object when it arrives.
  void MoveTo(GameObject* marker, const std::string& then = {});
  void ReachedPark();
};

}  // namespace ps
