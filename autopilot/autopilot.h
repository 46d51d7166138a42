// Plays the loaded level as a player would: each frame it presses and lets
// go of the same on-screen controls (gas, brake, arrows, handbrake, the gear
// lever's P, R and D) to follow the level's route, parks, and watches the
// screen for how the level ended.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/outcome.h"
#include "autopilot/route_follower.h"
#include "core/component.h"
#include "core/object_ref.h"
#include "core/sibling_cache.h"

namespace ps {
class PressableButton;
class VehicleController;
}  // namespace ps

namespace ps::autopilot {

class Autopilot : public Component {
 public:
  static constexpr float kStuckSeconds = 20;

  // Set before the first frame; an empty route fails at once with "no route".
  Route route;

  const Outcome& outcome() const { return outcome_; }

  void Update() override;

 private:
  // The controls held down while driving, each looked up once by name.
  enum Held { kGas, kBrake, kLeft, kRight, kHandbrake, kHeldCount };

  bool Begin();
  void Drive();
  void Hold(Held button, bool on);
  void Click(const char* button);
  void ReleaseAll();
  // The active control of that name, found once and remembered while it lives.
  GameObject* Control(const char* name);
  // The control's pedal-like button, if it has one.
  PressableButton* Button(Held which);
  float Input(Held which);
  void WatchProgress(Vec2 position);

  // Controls by name; a name not found is looked up again a few frames later,
  // not every frame (a hidden control is absent from the search).
  struct CachedControl {
    ObjectRef object;
    SiblingCache<PressableButton> button;  // the object's, asked each frame
    std::uint64_t retryFrame = 0;
  };
  CachedControl& Cached(const char* name);
  GameObject* Control(CachedControl& cached, const char* name);
  // A handful of names, passed as literals: found by address first.
  struct NamedControl {
    const char* key;
    std::string name;
    CachedControl control;
  };
  std::vector<std::unique_ptr<NamedControl>> controls_;  // stable references as it grows
  std::array<CachedControl*, kHeldCount> held_{};        // into controls_
  std::optional<RouteFollower> follower_;
  SiblingCache<VehicleController> vehicle_;  // the player's, asked each frame
  Outcome outcome_;
  bool reverseLever_ = false;
  bool parked_ = false;
  double progressAt_ = 0;
  float bestRemaining_ = 0;
};

}  // namespace ps::autopilot
