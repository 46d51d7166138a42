// The vehicle the game drives: its inputs, its tuning, the settings shared
// by every vehicle of the process and the spawned notification. The wheels
// and suspension are the physics world's (a raycast vehicle on Bullet in
// platform/); this component turns the inputs into drive, brake and steering
// each physics step, the way arcade vehicle packages do.
#pragma once

#include <functional>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class PhysicsWorld;

enum class DriveWheels { kFront, kRear, kAll };

// What makes one vehicle drive unlike another; plain data so vehicles can be
// described in content files.
struct VehicleTuning {
  float mass = 1200;                 // kg
  float engineForce = 6500;          // N at the driven wheels together
  float brakeForce = 9000;           // N, all wheels together
  float handbrakeForce = 9000;       // N, rear wheels together
  float topSpeed = 120;              // km/h
  float reverseTopSpeed = 30;        // km/h
  float boostFactor = 1.6f;          // engine force and top speed at full boost
  float rollingResistance = 0.015f;  // share of the weight that slows a coasting vehicle
  DriveWheels drive = DriveWheels::kAll;

  float frictionSlip = 2.2f;           // tyre grip (1 ~ the weight's worth)
  float handbrakeFrictionSlip = 0.9f;  // rear grip while the handbrake is held
  float suspensionStiffness = 30;      // per unit of mass
  float suspensionCompression = 4.4f;  // damping while compressing
  float suspensionDamping = 2.3f;      // damping while extending
  float suspensionRestLength = 0.3f;   // m
  float maxSuspensionTravel = 0.25f;   // m
  float rollInfluence = 0.1f;          // 0 keeps the body flat in turns

  float wheelRadius = 0.35f;           // m
  float maxSteerAngle = 35;            // degrees at a standstill
  float highSpeedSteerFactor = 0.35f;  // share of the angle left at top speed
  float steerSpeed = 4;                // full lock-to-centre swings per second

  Vec3 bodySize{1.8f, 1.1f, 4.2f};  // the body collider's box
  float bodyHeight = 0.65f;         // body box centre above the wheel mounts
  float wheelbase = 2.6f;           // m between the axles
  float track = 1.6f;               // m between left and right wheels
};

// One settings object for the process: the last chosen control mode carries
// over from level to level while the application runs.
struct VehicleSettings {
  enum class ControllerType { kMobile, kKeyboard, kGamepad };
  ControllerType controllerType = ControllerType::kMobile;
  bool tiltSteering = false;
  bool steeringWheel = false;
  float tiltSensitivity = 2.5f;  // steering per g of sideways tilt

  static VehicleSettings& Shared();
};

// What the controller asks of the wheels for one step.
struct VehicleDrive {
  float engineForce = 0;     // N along the vehicle's forward axis; negative drives backwards
  float brakeForce = 0;      // N, all wheels together
  float handbrakeForce = 0;  // N, rear wheels together
  float steerAngle = 0;      // degrees; positive turns right
  bool handbrake = false;
};

class VehicleController : public Component {
 public:
  VehicleTuning tuning;
  // Inputs, written every frame by the controls or an AI.
  float throttleInput = 0;   // 0..1
  float brakeInput = 0;      // 0..1
  float steerInput = 0;      // -1 (left) .. 1 (right); clamped here
  float handbrakeInput = 0;  // 0..1
  float boostInput = 1;      // 1 = none .. 2.5 = full boost
  bool canControl = true;    // off: every input reads as released
  bool isAI = false;

  float speed() const { return speed_; }                // km/h, never negative
  float forwardSpeed() const { return forwardSpeed_; }  // m/s, negative backwards
  bool reversing() const { return reversing_; }
  // The last step asked the brakes (pedal or handbrake) to slow it.
  bool braking() const { return braking_; }
  float steerAngle() const { return steerAngle_; }  // degrees, as last applied

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- for the physics world, once per step
  VehicleDrive Drive(float forwardSpeed, float dt);
  void WriteState(float forwardSpeed) {
    forwardSpeed_ = forwardSpeed;
    speed_ = (forwardSpeed < 0 ? -forwardSpeed : forwardSpeed) * 3.6f;
  }
  PhysicsWorld* world() const { return world_; }
  void ForgetWorld() { world_ = nullptr; }

 private:
  PhysicsWorld* world_ = nullptr;
  float speed_ = 0;
  float forwardSpeed_ = 0;
  float steerAngle_ = 0;
  bool reversing_ = false;
  bool braking_ = false;
};

// Raised when a vehicle starts, so controls can collect the player's
// vehicles. Listeners unsubscribe with the id Subscribe gave them.
class VehicleSpawned {
 public:
  using Listener = std::function<void(VehicleController& vehicle, bool isAI)>;
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);
  static void Raise(VehicleController& vehicle);
};

}  // namespace ps
