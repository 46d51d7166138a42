/*
 * Records what the game's world does and plays it back in a plain Bullet world to time it.
 * Record's first call copies the rigid bodies and notes which are kinematic or carry a vehicle;
 * each call then appends one dt, one drive per vehicle and one pose per kinematic body.
 * ReplayInBareBullet rebuilds the bodies in the recorded order, because vehicles and moving bodies
 * refer to them by index, and feeds the lists back step by step.
 */
#include "platform/physics/bullet_replay.h"

#include <chrono>
#include <memory>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"

namespace ps {
namespace {

ReplayRecording::Body CopyOf(const btRigidBody& rb) {
  ReplayRecording::Body b;
  // Only the pointer is kept, so the shape must still exist, unchanged, when the replay runs.
  b.shape = rb.getCollisionShape();
  b.pose = rb.getWorldTransform();
  // Bullet stores the inverse: 0.25 gives 4 back, and 0 (static or kinematic) stays 0 instead of
  // dividing by zero.
  b.mass = rb.getInvMass() > 0 ? 1 / rb.getInvMass() : 0;
  b.inertia = rb.getLocalInertia();
  b.linearVelocity = rb.getLinearVelocity();
  b.angularVelocity = rb.getAngularVelocity();
  b.gravity = rb.getGravity();
  b.linearFactor = rb.getLinearFactor();
  b.angularFactor = rb.getAngularFactor();
  b.friction = rb.getFriction();
  b.restitution = rb.getRestitution();
  b.rollingFriction = rb.getRollingFriction();
  b.spinningFriction = rb.getSpinningFriction();
  b.linearDamping = rb.getLinearDamping();
  b.angularDamping = rb.getAngularDamping();
  b.linearSleep = rb.getLinearSleepingThreshold();
  b.angularSleep = rb.getAngularSleepingThreshold();
  b.ccdThreshold = rb.getCcdMotionThreshold();
  b.ccdRadius = rb.getCcdSweptSphereRadius();
  b.flags = rb.getFlags();
  b.collisionFlags = rb.getCollisionFlags();
  b.activation = rb.getActivationState();
  if (const btBroadphaseProxy* proxy = rb.getBroadphaseHandle()) {
    b.group = proxy->m_collisionFilterGroup;
    b.mask = proxy->m_collisionFilterMask;
  }
  b.kinematic = rb.isKinematicObject();
  return b;
}

// Pools as the game's world sizes them.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

void BulletPhysics::Impl::Record(float dt) {
  ReplayRecording& r = *recording;
  if (!r.taken) {
    r.taken = true;
    r.gravity = dynamics.getGravity();
    const btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const btRigidBody* rb = btRigidBody::upcast(objects[i]);
      if (!rb) continue;
      // Index into r.bodies, which falls behind i once an object that is no rigid body has been
      // skipped.
      const int at = static_cast<int>(r.bodies.size());
      r.bodies.push_back(CopyOf(*rb));
      for (auto& b : bodies)
        if (b->live && b->body.get() == rb && b->kinematic) {
          // Remembered by seq rather than by pointer, so later steps can look the body up even
          // after it has been destroyed. Bodies added after this first call are not followed.
          r.movingSeqs.push_back(b->seq);
          r.movingBodies.push_back(at);
        }
      for (auto& v : vehicles)
        if (v->vehicle && v->body && v->body->body.get() == rb)
          r.vehicles.push_back({v->seq, at, v->controller->tuning});
    }
  }
  r.dts.push_back(dt);
  // A vehicle or body gone since keeps still: no drive, its last pose.
  for (const ReplayRecording::Vehicle& want : r.vehicles) {
    VehicleDrive drive{};
    for (auto& v : vehicles)
      if (v->seq == want.seq && v->vehicle) drive = v->lastDrive;
    r.drives.push_back(drive);
  }
  for (std::size_t k = 0; k < r.movingSeqs.size(); ++k) {
    // One step back in the flat list is the same body's last pose: with 3 moving bodies, at k = 1
    // of the second step, size is 4 and 4 - 3 = 1. During the first step size is still below 3, so
    // the copied start pose serves.
    btTransform pose = r.poses.size() >= r.movingSeqs.size()
                           ? r.poses[r.poses.size() - r.movingSeqs.size()]
                           : r.bodies[r.movingBodies[k]].pose;
    for (auto& b : bodies)
      if (b->seq == r.movingSeqs[k] && b->live) pose = b->body->getWorldTransform();
    r.poses.push_back(pose);
  }
}

double ReplayInBareBullet(const ReplayRecording& r, std::vector<Vec3>* vehiclesEnd) {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  world.setGravity(r.gravity);
  // Bounds are then refreshed for active bodies alone, not for every body in each step.
  world.setForceUpdateAllAabbs(false);

  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (const ReplayRecording::Body& b : r.bodies) {
    // Bullet takes the shape as non-const but only reads it while stepping.
    btRigidBody::btRigidBodyConstructionInfo info(
        b.mass, nullptr, const_cast<btCollisionShape*>(b.shape), b.inertia);
    info.m_startWorldTransform = b.pose;
    info.m_friction = b.friction;
    info.m_restitution = b.restitution;
    info.m_rollingFriction = b.rollingFriction;
    info.m_spinningFriction = b.spinningFriction;
    info.m_linearDamping = b.linearDamping;
    info.m_angularDamping = b.angularDamping;
    info.m_linearSleepingThreshold = b.linearSleep;
    info.m_angularSleepingThreshold = b.angularSleep;
    auto body = std::make_unique<btRigidBody>(info);
    // Must come before addRigidBody, which sorts bodies by these flags; the constructor has marked
    // any body of mass 0 as static, and this restores a kinematic one.
    body->setCollisionFlags(b.collisionFlags);
    body->setFlags(b.flags);
    body->setLinearFactor(b.linearFactor);
    body->setAngularFactor(b.angularFactor);
    body->setLinearVelocity(b.linearVelocity);
    body->setAngularVelocity(b.angularVelocity);
    body->setCcdMotionThreshold(b.ccdThreshold);
    body->setCcdSweptSphereRadius(b.ccdRadius);
    world.addRigidBody(body.get(), b.group, b.mask);
    body->setGravity(b.gravity);  // after adding: the world sets its own
    // Set after adding, which can change the state itself; a body recorded asleep thus starts
    // asleep.
    body->forceActivationState(b.activation);
    bodies.push_back(std::move(body));
  }
  std::vector<std::unique_ptr<BulletVehicle>> vehicles;
  for (const ReplayRecording::Vehicle& v : r.vehicles)
    vehicles.push_back(std::make_unique<BulletVehicle>(world, *bodies[v.body], v.tuning));

  // Strides of the flat lists: with nm = 3, body 1 in step 2 reads poses[2 * 3 + 1], entry 7.
  // Record must therefore append exactly nv drives and nm poses per step.
  const std::size_t nv = vehicles.size(), nm = r.movingBodies.size();
  // Started after the world is built and stopped before the results are copied, so setup and
  // teardown stay out of the figure.
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t step = 0; step < r.dts.size(); ++step) {
    const float dt = r.dts[step];
    for (std::size_t k = 0; k < nm; ++k)
      bodies[r.movingBodies[k]]->setWorldTransform(r.poses[step * nm + k]);
    for (std::size_t k = 0; k < nv; ++k) vehicles[k]->Apply(r.drives[step * nv + k], dt);
    // With 0 substeps Bullet advances by the whole dt at once and carries no remainder into the
    // next call.
    world.stepSimulation(dt, 0, dt);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (vehiclesEnd) {
    vehiclesEnd->clear();
    for (const ReplayRecording::Vehicle& v : r.vehicles)
      vehiclesEnd->push_back(FromBt(bodies[v.body]->getWorldTransform().getOrigin()));
  }
  // Vehicles go first, as they were built on the world and its bodies. The bodies are then taken
  // out because the world doesn't own them and would otherwise still point to them when it is
  // destroyed, after they are.
  vehicles.clear();
  for (auto& b : bodies) world.removeRigidBody(b.get());
  return seconds;
}

}  // namespace ps
