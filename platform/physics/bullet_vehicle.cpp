#include "platform/physics/bullet_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_ray.h"

namespace ps {

// The wheel rays start inside the chassis' own colliders, so they skip the
// chassis; what they hit must be a rigid body (the vehicle treats the ground
// object as one).
struct BulletVehicle::Raycaster : btVehicleRaycaster {
  Raycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world(world), chassis(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    RayHitInfo hit;
    if (!CastRay(world, from, to, &chassis, hit)) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(hit.object);
    if (!body) return nullptr;
    result.m_hitPointInWorld = hit.point;
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(body);
  }

  btDynamicsWorld& world;
  const btCollisionObject& chassis;
};

BulletVehicle::BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis,
                             const VehicleTuning& tuning)
    : world_(world),
      chassis_(chassis),
      tuning_(tuning),
      raycaster_(std::make_unique<Raycaster>(world, chassis)) {
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = tuning.suspensionStiffness;
  t.m_suspensionCompression = tuning.suspensionCompression;
  t.m_suspensionDamping = tuning.suspensionDamping;
  t.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100;
  t.m_frictionSlip = tuning.frictionSlip;
  t.m_maxSuspensionForce = tuning.mass * 9.81f * 3;  // per wheel: room for bumps
  vehicle_ = std::make_unique<btRaycastVehicle>(t, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
  chassis.setActivationState(DISABLE_DEACTIVATION);

  // The rays start at the body's middle, not at the wheel mounts, which lie
  // below the body's floor: a landing that bottoms the springs out sets the
  // body on the ground with the mounts sunk in it, and a ray starting inside
  // the ground finds nothing to push on. The spring reaches that much further
  // down, so the wheels stand, spring and grip as if hung from the mounts.
  const float lift = std::max(tuning.bodyHeight, 0.0f);
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  const float x = tuning.track / 2, z = tuning.wheelbase / 2;
  const btVector3 mounts[kWheels] = {{-x, lift, z}, {x, lift, z}, {-x, lift, -z}, {x, lift, -z}};
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& w = vehicle_->addWheel(mounts[i], down, axle, tuning.suspensionRestLength + lift,
                                        tuning.wheelRadius, t, i < 2);
    w.m_rollInfluence = tuning.rollInfluence;
  }
  world.addAction(vehicle_.get());
}

BulletVehicle::~BulletVehicle() { world_.removeAction(vehicle_.get()); }

float BulletVehicle::ForwardSpeed() const {
  btVector3 forward = chassis_.getWorldTransform().getBasis().getColumn(2);
  return chassis_.getLinearVelocity().dot(forward);
}

void BulletVehicle::Apply(const VehicleDrive& drive, float dt) {
  const VehicleTuning& t = tuning_;
  int driven = t.drive == DriveWheels::kAll ? 4 : 2;
  for (int i = 0; i < kWheels; ++i) {
    bool front = i < 2;
    bool isDriven = t.drive == DriveWheels::kAll || (front == (t.drive == DriveWheels::kFront));
    // The vehicle ignores a wheel's brake while it has engine force, so a
    // held handbrake takes the rear wheels off the engine.
    bool held = !front && drive.handbrake;
    float engine = isDriven && !held ? drive.engineForce / driven : 0;
    // Brakes are impulses per step in btRaycastVehicle.
    float brake = drive.brakeForce / kWheels * dt;
    if (held) brake += drive.handbrakeForce / 2 * dt;
    // The wheel's fields as its setters would set them, without a call each.
    btWheelInfo& wheel = vehicle_->m_wheelInfo[i];
    wheel.m_engineForce = engine;
    wheel.m_brake = brake;
    wheel.m_frictionSlip = held ? t.handbrakeFrictionSlip : t.frictionSlip;
    if (front) wheel.m_steering = drive.steerAngle * kDeg2Rad;
  }
}

const btTransform& BulletVehicle::WheelTransform(int wheel) {
  // The step placed the wheels on the moved chassis; only their spin of this
  // step is still to come, which the eye does not miss.
  return vehicle_->m_wheelInfo[wheel].m_worldTransform;
}

bool BulletVehicle::WheelOnGround(int wheel) const {
  return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

}  // namespace ps
