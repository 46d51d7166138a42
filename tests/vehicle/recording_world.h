// A physics world that only keeps account of what joined it, so bodies
// queue their forces as they would under the real world, and nothing moves.
#pragma once

#include <set>

#include "core/physics.h"

namespace ps::vehicletest {

class RecordingWorld : public PhysicsWorld {
 public:
  void Step(float) override {}
  void Add(Collider& c) override { colliders.insert(&c); }
  void Remove(Collider& c) override { colliders.erase(&c); }
  void Add(Rigidbody& b) override { bodies.insert(&b); }
  void Remove(Rigidbody& b) override { bodies.erase(&b); }
  bool Raycast(Vec3, Vec3, float, RaycastHit*) override { return false; }

  std::set<Collider*> colliders;
  std::set<Rigidbody*> bodies;
};

}  // namespace ps::vehicletest
