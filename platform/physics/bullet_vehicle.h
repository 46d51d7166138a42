// A raycast vehicle on a Bullet chassis: four wheels placed from the tuning,
// driven by one VehicleDrive per step. Plain Bullet, no runtime, so a bare
// world can carry the same vehicle.
#pragma once

#include <memory>

#include "core/vehicle.h"

class btDynamicsWorld;
class btRigidBody;
class btRaycastVehicle;
class btTransform;

namespace ps {

class BulletVehicle {
 public:
  // Wheel order: front left, front right, rear left, rear right.
  static constexpr int kWheels = 4;

  BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis, const VehicleTuning& tuning);
  ~BulletVehicle();
  BulletVehicle(const BulletVehicle&) = delete;
  BulletVehicle& operator=(const BulletVehicle&) = delete;

  // m/s along the chassis' forward (+z) axis; negative when rolling back.
  float ForwardSpeed() const;
  // Sets engine, brakes, grip and steering for the coming step.
  void Apply(const VehicleDrive& drive, float dt);
  // The wheel's world pose (steer and spin included) in the last step.
  const btTransform& WheelTransform(int wheel);
  bool WheelOnGround(int wheel) const;
  btRaycastVehicle& raycastVehicle() { return *vehicle_; }

 private:
  struct Raycaster;
  btDynamicsWorld& world_;
  btRigidBody& chassis_;
  VehicleTuning tuning_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace ps
