/*
 * Registers colliders and bodies with the physics world and holds what the game asks of a body
 * until the world collects it. Enabling remembers the runtime's world and disabling leaves that
 * same one. Velocity and kinematic setters store the value and raise a flag; forces join a queue.
 */
#include "core/physics.h"

#include "core/game_object.h"
#include "core/runtime.h"

namespace ps {

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->enabled()) return body;
  return nullptr;
}

void Collider::OnEnable() {
  world_ = runtime().physics();
  if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void Rigidbody::OnEnable() {
  world_ = runtime().physics();
  if (world_) world_->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
  // Forces still queued are dropped, so they cannot act when the body is enabled again.
  pending_.clear();
}

void Rigidbody::SetKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  kinematicChanged_ = true;
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  angularVelocity_ = v;
  velocityChanged_ = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!world_) return;
  pending_.push_back({force, {}, false, mode});
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!world_) return;
  pending_.push_back({force, position, true, mode});
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vec3 body = transform().position();
  float distance = Distance(body, position);
  if (radius > 0 && distance >= radius) return;
  // With force 100, radius 10 and distance 4 the strength is 60. Distances from the radius on have
  // already returned, so it cannot turn negative.
  float strength = radius > 0 ? force * (1 - distance / radius) : force;
  Vec3 from = position - Vec3{0, upwardsModifier, 0};
  Vec3 dir = (body - from).Normalized();
  // A unit vector has length 1, so anything under 0.5 means no direction came out.
  if (dir.Length() < 0.5f) dir = {0, 1, 0};  // at the very centre: straight up
  AddForce(dir * strength, mode);
}

}  // namespace ps
