// The recorded world for the benchmarks' bare-Bullet replay: the bodies as
// the first recorded step found them and, for every step after, each
// vehicle's drive and each moving (kinematic) body's pose.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "core/vehicle.h"

namespace ps {

struct ReplayRecording {
  struct Body {
    const btCollisionShape* shape = nullptr;  // the game world's, shared: read only
    btTransform pose;
    btScalar mass = 0;
    btVector3 inertia{0, 0, 0}, linearVelocity{0, 0, 0}, angularVelocity{0, 0, 0};
    btVector3 gravity{0, 0, 0}, linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
    btScalar friction = 0, restitution = 0, rollingFriction = 0, spinningFriction = 0;
    btScalar linearDamping = 0, angularDamping = 0, linearSleep = 0, angularSleep = 0;
    btScalar ccdThreshold = 0, ccdRadius = 0;
    int flags = 0, collisionFlags = 0, activation = 0, group = 0, mask = 0;
    bool kinematic = false;
  };
  struct Vehicle {
    std::uint64_t seq = 0;  // the game's vehicle entry
    int body = 0;           // its chassis among bodies
    VehicleTuning tuning;
  };
  std::vector<Body> bodies;  // in the dynamics world's order
  std::vector<Vehicle> vehicles;
  std::vector<std::uint64_t> movingSeqs;  // kinematic bodies' entries...
  std::vector<int> movingBodies;          // ...and their place among bodies
  btVector3 gravity{0, 0, 0};
  bool taken = false;
  std::vector<float> dts;
  std::vector<VehicleDrive> drives;  // dts.size() x vehicles.size()
  std::vector<btTransform> poses;    // dts.size() x movingBodies.size()
};

// Wall seconds a bare Bullet world built from the recording takes through
// its steps; where its vehicles' chassis end up, when asked.
double ReplayInBareBullet(const ReplayRecording& recording, std::vector<Vec3>* vehiclesEnd);

}  // namespace ps
