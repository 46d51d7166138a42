// Rigid bodies and colliders as the game sees them. These components are
// data: the physics world (Bullet, in platform/) reads them each fixed
// step, moves the bodies, writes their poses and velocities back, and sends
// the trigger and collision events. With no physics world installed they
// simply stay where they are.
//
// The world reads each collider's shape, centre, trigger flag and its place
// on the body when the collider (or its body) is enabled; change those by
// switching the collider off and on. A collider without a body is static:
// the world follows changes of its own object's local pose but not of its
// parents'; things that move carry a (kinematic) Rigidbody.
#pragma once

#include <utility>
#include <vector>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class GameObject;
class PhysicsWorld;
class Rigidbody;
class VehicleController;

struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0;
};

enum class ForceMode { kForce, kImpulse, kVelocityChange, kAcceleration };

class Collider : public Component {
 public:
  enum class Shape { kBox, kSphere, kConvexMesh };

  bool isTrigger = false;
  PhysicMaterial material;
  Vec3 center{};  // offset in the object's local space

  virtual Shape shape() const = 0;
  // The shape's half extents in the object's local space, before scale.
  virtual Vec3 localHalfExtents() const = 0;
  // The body this collider moves with: the enabled Rigidbody on its object
  // or the nearest parent; null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // --- for the physics world
  PhysicsWorld* world() const { return world_; }
  void ForgetWorld() { world_ = nullptr; }  // the world is going away

 private:
  PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Shape shape() const override { return Shape::kBox; }
  Vec3 localHalfExtents() const override { return size * 0.5f; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape shape() const override { return Shape::kSphere; }
  Vec3 localHalfExtents() const override { return {radius, radius, radius}; }
};

// A convex hull of the object's mesh; the hull of its bounds is enough for
// the boxes, cylinders and pieces the levels are made of.
class MeshCollider : public Collider {
 public:
  Vec3 boundsSize{1, 1, 1};  // the mesh's bounds in local space
  Shape shape() const override { return Shape::kConvexMesh; }
  Vec3 localHalfExtents() const override { return boundsSize * 0.5f; }
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool freezeRotation = false;

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool on);

  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 v);
  float speed() const { return velocity_.Length(); }

  // Forces are queued for the next physics step; with no world they are
  // dropped.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::kForce);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::kForce);
  // The usual explosion: a push away from `position` that falls off
  // linearly to nothing at `radius`; bodies beyond the radius are untouched
  // (radius 0: full force at any distance). The direction is taken from a
  // point `upwardsModifier` below `position`, which lifts what it throws;
  // the distance for the falloff is from `position` itself.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::kForce);

  void OnEnable() override;
  void OnDisable() override;

  // --- for the physics world
  struct PendingForce {
    Vec3 force;
    Vec3 atPoint;
    bool atPosition;
    ForceMode mode;
  };
  std::vector<PendingForce>& pendingForces() { return pending_; }
  bool TakeVelocityChanged() { return std::exchange(velocityChanged_, false); }
  bool TakeKinematicChanged() { return std::exchange(kinematicChanged_, false); }
  void WriteState(Vec3 velocity, Vec3 angularVelocity) {
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
  }
  PhysicsWorld* world() const { return world_; }
  void ForgetWorld() { world_ = nullptr; }

 private:
  PhysicsWorld* world_ = nullptr;
  bool kinematic_ = false;
  bool kinematicChanged_ = false;
  bool velocityChanged_ = false;
  Vec3 velocity_{}, angularVelocity_{};
  std::vector<PendingForce> pending_;
};

// What a collision event carries: the other collider and where they met.
struct Collision {
  Collider* collider = nullptr;  // the other one
  GameObject* gameObject = nullptr;
  Vec3 point{};
  Vec3 normal{};
  Vec3 relativeVelocity{};
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

// The physics world a runtime steps; implemented on Bullet in platform/.
class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void Step(float dt) = 0;
  // Components announce themselves when enabled and leave when disabled or
  // destroyed; the world never sees a stale component.
  virtual void Add(Collider& collider) = 0;
  virtual void Remove(Collider& collider) = 0;
  virtual void Add(Rigidbody& body) = 0;
  virtual void Remove(Rigidbody& body) = 0;
  // A vehicle drives the Rigidbody on its own object.
  virtual void Add(VehicleController&) {}
  virtual void Remove(VehicleController&) {}
  // The closest solid (non-trigger) collider along the ray, with bodies
  // where the last step left them. A ray starting inside a collider does
  // not hit it.
  virtual bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) = 0;
  virtual Vec3 gravity() const { return {0, -9.81f, 0}; }
};

}  // namespace ps
