/*
 * Turns a vehicle's inputs into engine, brake and steering requests for a physics step, and
 * announces vehicles as they start. A controller joins the physics world when enabled and leaves
 * it when disabled. Drive carries the driving direction and wheel angle over from one call to the
 * next, so its result depends on earlier steps as well as the inputs. Spawn listeners sit in one
 * list for the whole process.
 */
#include "core/vehicle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/physics.h"
#include "core/runtime.h"

namespace ps {
namespace {

// Below this (m/s) the vehicle counts as standing: braking then selects
// reverse and the throttle selects forward again.
constexpr float kStandstill = 0.6f;
constexpr float kPressed = 0.05f;
constexpr float kGravity = 9.81f;

// The drive fades out over the last tenth below the top speed.
float Taper(float speed, float top) {
  if (top <= 0) return 0;
  // For a top of 30 m/s the share is 1 up to 27, 0.5 at 28.5 and 0 from 30 on.
  return Clamp01((top - speed) / (0.1f * top));
}

// Ids count up and are not reused, so an old id cannot remove a later listener.
struct SpawnListeners {
  int nextId = 1;
  std::vector<std::pair<int, VehicleSpawned::Listener>> list;
};

SpawnListeners& Listeners() {
  static SpawnListeners listeners;
  return listeners;
}

}  // namespace

VehicleSettings& VehicleSettings::Shared() {
  static VehicleSettings settings;
  return settings;
}

void VehicleController::Start() { VehicleSpawned::Raise(*this); }

void VehicleController::OnEnable() {
  world_ = runtime().physics();
  if (world_) world_->Add(*this);
}

void VehicleController::OnDisable() {
  // Leaves the world stored by OnEnable; after ForgetWorld there is nothing to leave.
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

VehicleDrive VehicleController::Drive(float v, float dt) {
  const VehicleTuning& t = tuning;
  float throttle = canControl ? Clamp01(throttleInput) : 0;
  float brake = canControl ? Clamp01(brakeInput) : 0;
  float steer = canControl ? Clamp(steerInput, -1, 1) : 0;
  float handbrake = canControl ? Clamp01(handbrakeInput) : 0;
  // Maps 1..2.5 to 0..1: an input of 1.75 gives 0.5, which with a boostFactor of 1.6 scales force
  // and top speed by 1.3.
  float boost = canControl ? Clamp01((boostInput - 1) / 1.5f) : 0;

  // The direction flips only near standstill or when already rolling the new way, and only with
  // one pedal pressed alone. Braking from 10 m/s therefore slows the vehicle first, and the same
  // held pedal drives it backwards once v falls below 0.6.
  if (!reversing_ && brake > kPressed && throttle <= kPressed && v < kStandstill)
    reversing_ = true;
  else if (reversing_ && throttle > kPressed && brake <= kPressed && v > -kStandstill)
    reversing_ = false;

  VehicleDrive d;
  float boostScale = Lerp(1.0f, t.boostFactor, boost);
  float top = t.topSpeed / 3.6f * boostScale;
  if (!reversing_) {
    if (brake > kPressed)
      d.brakeForce = brake * t.brakeForce;
    else
      d.engineForce = throttle * t.engineForce * boostScale * Taper(v, top);
  } else {
    top = t.reverseTopSpeed / 3.6f;
    if (throttle > kPressed)
      d.brakeForce = throttle * t.brakeForce;  // throttle brakes while rolling back
    else
      d.engineForce = -brake * t.engineForce * Taper(-v, top);
  }
  // Read before rolling resistance is added, so coasting does not count as braking.
  braking_ = d.brakeForce > 0;
  // With the default tuning this is 0.015 * 1200 * 9.81, about 177 N.
  if (d.engineForce == 0 && d.brakeForce == 0)
    d.brakeForce = t.rollingResistance * t.mass * kGravity;
  if (handbrake > kPressed) {
    d.handbrake = true;
    d.handbrakeForce = handbrake * t.handbrakeForce;
    braking_ = true;
  }

  // Less lock at speed; the wheels swing toward the wanted angle.
  float speedShare = Clamp01((v < 0 ? -v : v) / (t.topSpeed / 3.6f));
  // At half the top speed the defaults leave 35 * 0.675, about 23.6 degrees of lock.
  float target = steer * t.maxSteerAngle * Lerp(1.0f, t.highSpeedSteerFactor, speedShare);
  // The defaults allow 140 degrees per second, or 2.8 in a 0.02 s step.
  float maxStep = t.steerSpeed * t.maxSteerAngle * dt;
  steerAngle_ += Clamp(target - steerAngle_, -maxStep, maxStep);
  d.steerAngle = steerAngle_;
  return d;
}

int VehicleSpawned::Subscribe(Listener listener) {
  SpawnListeners& l = Listeners();
  l.list.emplace_back(l.nextId, std::move(listener));
  return l.nextId++;
}

void VehicleSpawned::Unsubscribe(int id) {
  auto& list = Listeners().list;
  list.erase(std::remove_if(list.begin(), list.end(), [id](auto& e) { return e.first == id; }),
             list.end());
}

void VehicleSpawned::Raise(VehicleController& vehicle) {
  // By id: a listener may subscribe or leave while it is told.
  std::vector<int> ids;
  for (auto& e : Listeners().list) ids.push_back(e.first);
  for (int id : ids) {
    auto& list = Listeners().list;
    auto it = std::find_if(list.begin(), list.end(), [id](auto& e) { return e.first == id; });
    // Gone since the ids were gathered: an earlier listener removed it. One added during the round
    // waits for the next raise.
    if (it == list.end()) continue;
    // Copied, because a call that changes the list could destroy the stored function while it
    // runs.
    VehicleSpawned::Listener listener = it->second;
    listener(vehicle, vehicle.isAI);
  }
}

}  // namespace ps
