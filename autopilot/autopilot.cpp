/*
 * Drives the level through its on-screen controls and decides when the run is over. Update reads
 * the level's outcome first; while that is undecided, Begin sets up the follower once there is a
 * player, and Drive turns the vehicle's state into presses and releases. Controls are looked up by
 * name in one cache that serves both clicks and held buttons. A decided outcome stays, and the
 * held controls are let go in that same frame.
 */
#include "autopilot/autopilot.h"

#include <cmath>

#include "core/runtime.h"
#include "core/ui.h"
#include "core/vehicle.h"
#include "level/game_manager.h"
#include "vehicle/gear_manager.h"
#include "vehicle/pressable_button.h"

namespace ps::autopilot {
namespace {

// By Autopilot::Held.
constexpr const char* kHeldControls[] = {"gasButton", "brakeButton", "leftButton", "rightButton",
                                         "handbrakeButton"};
constexpr float kProgressStep = 0.5f;       // m nearer the goal that counts as progress
constexpr std::uint64_t kRetryFrames = 10;  // between searches for a control not found

}  // namespace

Autopilot::CachedControl& Autopilot::Cached(const char* name) {
  // The same name may arrive at another address, so a miss on the pointer falls back to comparing
  // the text. The pointer is kept as the key, so callers must pass strings that outlive this
  // object.
  for (const auto& c : controls_)
    if (c->key == name) return c->control;
  for (const auto& c : controls_)
    if (c->name == name) return c->control;
  return controls_.emplace_back(std::make_unique<NamedControl>(NamedControl{name, name, {}}))
      ->control;
}

GameObject* Autopilot::Control(const char* name) { return Control(Cached(name), name); }

GameObject* Autopilot::Control(CachedControl& cached, const char* name) {
  // A remembered control that is gone or hidden drops through to a new search. If that fails on
  // frame 100, the next search is on frame 110.
  if (GameObject* o = cached.object.get(); o && o->activeInHierarchy()) return o;
  const std::uint64_t frame = runtime().clock().frameCount;
  if (frame < cached.retryFrame) return nullptr;
  GameObject* o = runtime().Find(name);
  cached.object = ObjectRef(o);
  if (!o) cached.retryFrame = frame + kRetryFrames;
  return o;
}

PressableButton* Autopilot::Button(Held which) {
  const char* name = kHeldControls[which];
  CachedControl*& cached = held_[which];
  if (!cached) cached = &Cached(name);
  GameObject* o = Control(*cached, name);
  return o ? cached->button.Get(*o) : nullptr;
}

float Autopilot::Input(Held which) {
  PressableButton* b = Button(which);
  return b ? b->input() : 0;
}

void Autopilot::Hold(Held which, bool on) {
  PressableButton* b = Button(which);
  // Drive calls this every frame, so events go out only when the wanted state differs from the
  // button's own.
  if (!b || b->pressing() == on) return;
  GameObject* o = &b->gameObject();
  // Every component hears it, as a touch on the control would.
  for (const auto& c : o->components()) on ? c->OnPointerDown() : c->OnPointerUp();
}

void Autopilot::Click(const char* name) {
  GameObject* o = Control(name);
  if (!o) return;
  // Every component gets the press before the first one gets the release.
  for (const auto& c : o->components()) c->OnPointerDown();
  for (const auto& c : o->components()) c->OnPointerUp();
}

void Autopilot::ReleaseAll() {
  for (int which = 0; which < kHeldCount; ++which) Hold(static_cast<Held>(which), false);
}

bool Autopilot::Begin() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->player) return false;
  if (route.points.empty()) {
    outcome_ = Outcome::Failed("no route");
    return false;
  }
  // The arrows are hidden in the wheel and tilt modes.
  if (GameObject* left = runtime().Find("leftButton"); !left) Click("arrowBtn");
  // The first level opens with the lever in P.
  if (auto* lever = runtime().FindObjectOfType<GearManager>(); lever && lever->currentPoint != "D")
    Click("gearD");
  Vec3 p = gm->player->transform().position();
  // Driven the way this vehicle wants: its size, steering and grip.
  auto* vehicle = gm->player->GetComponent<VehicleController>();
  follower_.emplace(route, Vec2{p.x, p.z}, vehicle ? StyleFor(vehicle->tuning) : DrivingStyle{});
  progressAt_ = runtime().clock().time;
  // The follower starts on leg 0, so this is on the same scale as the values WatchProgress
  // compares with it.
  bestRemaining_ = follower_->RemainingTo({p.x, p.z});
  return true;
}

void Autopilot::WatchProgress(Vec2 position) {
  const double now = runtime().clock().time;
  // Nearer the goal, or a leg further along the route, is progress.
  float remaining =
      follower_->RemainingTo(position) - 1000.0f * static_cast<float>(follower_->leg());
  // Leg 2 with 40 m left scores -1960 and beats leg 1 with 5 m left at -995, so a leg that leads
  // away from the goal still counts. Small gains add up against the best value until they pass the
  // step.
  if (remaining < bestRemaining_ - kProgressStep) {
    bestRemaining_ = remaining;
    progressAt_ = now;
  }
  if (now - progressAt_ >= kStuckSeconds) outcome_ = Outcome::Failed("stuck for 20 s");
}

void Autopilot::Drive() {
  GameManager* gm = GameManager::instance;
  Transform& t = gm->player->transform();
  VehicleController* vehicle = vehicle_.Get(*gm->player);
  if (!vehicle) return;
  Vec3 p = t.position(), f = t.forward();
  float flat = std::sqrt(f.x * f.x + f.z * f.z);
  CarState car;
  car.position = {p.x, p.z};
  car.forward = flat > 1e-4f ? Vec2{f.x / flat, f.z / flat} : Vec2{0, 1};
  car.speed = vehicle->forwardSpeed();
  car.steer = Input(kRight) - Input(kLeft);

  Pedals pedals = follower_->Decide(car);
  // Decide may have moved on to the next stretch, so the gear is read after it. The lever is
  // clicked only on a change.
  if (follower_->reverse() != reverseLever_) {
    reverseLever_ = follower_->reverse();
    Click(reverseLever_ ? "gearR" : "gearD");
  }
  Hold(kGas, pedals.gas);
  Hold(kBrake, pedals.brake);
  Hold(kLeft, pedals.left);
  Hold(kRight, pedals.right);
  Hold(kHandbrake, pedals.handbrake);

  if (follower_->finished() && !parked_) {
    parked_ = true;
    progressAt_ = runtime().clock().time;  // from here on, the level has 20 s to complete
    if (route.bay) Click("gearP");
  }
  if (!parked_)
    WatchProgress(car.position);
  else if (runtime().clock().time - progressAt_ >= kStuckSeconds)
    outcome_ = Outcome::Failed("stuck for 20 s");
}

void Autopilot::Update() {
  if (outcome_.decided()) return;
  GameManager* gm = GameManager::instance;
  if (gm) outcome_ = ReadOutcome(*gm, runtime().clock().time);
  if (!outcome_.decided() && (follower_ || Begin())) Drive();
  if (outcome_.decided()) ReleaseAll();
}

}  // namespace ps::autopilot
