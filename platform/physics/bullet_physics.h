// The physics world on Bullet: rigid bodies, static colliders, raycast
// vehicles, triggers and collision events.
//
// - A Rigidbody is one Bullet body whose shape is the compound of the solid
//   colliders on its object and its children (down to a child with a body
//   of its own). Colliders without a body are static objects.
// - Kinematic bodies follow their object's transform. Dynamic bodies write
//   their pose back after each step; an object that game code moved since
//   (its transform differs from what was written) is teleported there.
// - Trigger overlaps are tested per collider, so each event names the
//   individual colliders: after each step every body's colliders against
//   the triggers near it, and triggers riding on bodies against the static
//   solids near them, by exact tests of the boxes and spheres (touching
//   counts). A pair is considered when one of them is a trigger and at
//   least one has a body (kinematic counts), but never two parts of one
//   body.
//   Enter comes in the step the pair first overlaps, Stay in every later
//   step while it does, Exit in the step it stops. A collider that is
//   disabled, deactivated or destroyed while overlapping gives no Exit (its
//   pairs are dropped); enabled again, it enters afresh.
// - Collision enter is sent when two solid colliders start touching and at
//   least one has a dynamic body.
// - Events go to every component (enabled or not) of the collider's object
//   and, when the collider sits on a child of its body, of the body's
//   object too. They are sent at the end of the step, after poses are
//   written; a collider that stops being live meanwhile gets no more.
// - One fixed step, one thread, bodies added in a fixed order: the same
//   inputs give bit-identical results.
//
// Install the world (Runtime::SetPhysics) before components are enabled,
// and remove it or destroy the runtime first if the world goes before it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/physics.h"

namespace ps {

class BulletPhysics : public PhysicsWorld {
 public:
  BulletPhysics();
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  void Step(float dt) override;
  void Add(Collider& collider) override;
  void Remove(Collider& collider) override;
  void Add(Rigidbody& body) override;
  void Remove(Rigidbody& body) override;
  void Add(VehicleController& vehicle) override;
  void Remove(VehicleController& vehicle) override;
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) override;

  // How many pairs overlap a trigger now; for tests and tools.
  int overlapCount() const;

  // Wall time of the steps since timing was switched on: all of Step() (our
  // sync, Bullet, overlaps and the events with their handlers), Bullet's own
  // stepSimulation within it, and the game's event handlers within it; for
  // the benchmarks.
  struct StepTimes {
    double total = 0, bullet = 0, handlers = 0;
    int steps = 0;
  };
  void TimeSteps(bool on);
  const StepTimes& stepTimes() const;

  // Records the world as the next step finds it and, from then on, every
  // step's vehicle drives and moving bodies' poses. ReplayBare steps a bare
  // Bullet world built alike through the same steps and returns its wall
  // seconds (0 with nothing recorded): the benchmarks' measure of Bullet's
  // own share, taken on the very level the game ran. Where the replay left
  // each recorded vehicle's chassis goes to vehiclesEnd when given.
  void RecordForReplay();
  double ReplayBare(std::vector<Vec3>* vehiclesEnd = nullptr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool timing_ = false;
  mutable StepTimes times_;  // worked out from the ticks when read
  std::uint64_t totalTicks_ = 0, bulletTicks_ = 0;
  // Where the ticks are counted from, to turn them into seconds.
  std::chrono::steady_clock::time_point timedSince_{};
  std::uint64_t ticksSince_ = 0;
};

}  // namespace ps
