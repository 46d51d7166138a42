#include "platform/physics/bullet_physics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_ray.h"
#include "platform/physics/bullet_replay.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/tick_clock.h"

namespace ps {
namespace {

constexpr float kGravity = -9.81f;
constexpr float kMinExtent = 0.001f;
constexpr float kMinMass = 1e-7f;

// Materials meet as their average, not Bullet's product, so one bouncy or
// slippery side is enough to show.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) {
  Vec3 scale = Abs(c.transform().lossyScale());
  Vec3 half = c.localHalfExtents();
  if (c.shape() == Collider::Shape::kSphere) {
    float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(half.x * s, kMinExtent));
  }
  // A convex mesh collider is the hull of the mesh's bounds: a box.
  Vec3 h = Abs(half.Scaled(scale));
  h = {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
  return box;
}

float Volume(const Collider& c) {
  Vec3 h = c.localHalfExtents().Scaled(Abs(c.transform().lossyScale()));
  return h.x * h.y * h.z;
}

btTransform ObjectPose(const GameObject& o) {
  return ToBt(o.transform().position(), o.transform().rotation());
}

// Unity-style drag (a share of the speed lost per second) as Bullet damping.
float Damping(float drag) { return Clamp01(1.0f - std::exp(-std::max(drag, 0.0f))); }

StaticWatch Watch(ColliderEntry& e);

// A world point in a root object's space, as Transform::InverseTransformPoint
// has it, with the inverse rotation given.
Vec3 InCar(const Transform& car, const Quat& toCar, Vec3 world) {
  Vec3 v = toCar * (world - car.localPosition());
  Vec3 s = car.localScale();
  if (s == Vec3{1, 1, 1}) return v;  // what dividing by one would give
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

template <class Entry>
void EraseDead(std::vector<std::unique_ptr<Entry>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& e) { return !e->live; }),
             list.end());
}

}  // namespace

btTransform ColliderWorldPose(const Collider& c) {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(c.center), t.rotation());
}

BulletPhysics::Impl::Impl() {
  dynamics.setGravity(btVector3(0, kGravity, 0));
  // Static objects' boxes are updated when they move, not every step.
  dynamics.setForceUpdateAllAabbs(false);
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

BulletPhysics::Impl::~Impl() {
  // Out of the worlds before they go; live components forget this world so
  // their OnDisable does not call into it later.
  for (auto& v : vehicles) {
    v->vehicle.reset();
    if (v->live) v->controller->ForgetWorld();
  }
  for (auto& c : colliders) {
    DropCollider(*c);
    if (c->live) c->collider->ForgetWorld();
  }
  for (auto& b : bodies) {
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    if (b->live) b->rb->ForgetWorld();
  }
}

BulletPhysics::BulletPhysics() : impl_(std::make_unique<Impl>()) {}
BulletPhysics::~BulletPhysics() = default;

// --- registration: recorded now, applied at the next step

namespace {
// Recorded now, applied at the next step; `field` names the component an
// entry stands for.
template <class Entry, class Key>
bool AddEntry(std::unordered_map<const Key*, Entry*>& index,
              std::vector<std::unique_ptr<Entry>>& entries, Key* Entry::*field, Key& key,
              std::uint64_t& nextSeq) {
  if (index.count(&key)) return false;
  auto e = std::make_unique<Entry>();
  e.get()->*field = &key;
  e->seq = nextSeq++;
  index[&key] = e.get();
  entries.push_back(std::move(e));
  return true;
}

template <class Entry, class Key>
bool RemoveEntry(std::unordered_map<const Key*, Entry*>& index, Key& key) {
  auto it = index.find(&key);
  if (it == index.end()) return false;
  it->second->live = false;
  index.erase(it);
  return true;
}
}  // namespace

void BulletPhysics::Add(Collider& collider) {
  Impl& w = *impl_;
  w.structureDirty |=
      AddEntry(w.colliderIndex, w.colliders, &ColliderEntry::collider, collider, w.nextSeq);
}
void BulletPhysics::Remove(Collider& collider) {
  impl_->structureDirty |= RemoveEntry(impl_->colliderIndex, collider);
}
void BulletPhysics::Add(Rigidbody& body) {
  Impl& w = *impl_;
  w.structureDirty |= AddEntry(w.bodyIndex, w.bodies, &BodyEntry::rb, body, w.nextSeq);
}
void BulletPhysics::Remove(Rigidbody& body) {
  impl_->structureDirty |= RemoveEntry(impl_->bodyIndex, body);
}
void BulletPhysics::Add(VehicleController& vehicle) {
  Impl& w = *impl_;
  w.structureDirty |=
      AddEntry(w.vehicleIndex, w.vehicles, &VehicleEntry::controller, vehicle, w.nextSeq);
}
void BulletPhysics::Remove(VehicleController& vehicle) {
  impl_->structureDirty |= RemoveEntry(impl_->vehicleIndex, vehicle);
}

int BulletPhysics::overlapCount() const { return static_cast<int>(impl_->overlaps.size()); }

// --- the step

void BulletPhysics::Step(float dt) {
  // Timed in the CPU's ticks, a fraction of the steady clock's cost; they
  // become seconds when the times are read.
  std::uint64_t start = 0, bulletStart = 0, bulletEnd = 0;
  if (timing_) start = Ticks();
  Impl& w = *impl_;
  w.Sync();
  w.DriveVehicles(dt);
  if (w.recording) {
    const std::uint64_t recordStart = Ticks();
    w.Record(dt);
    start += Ticks() - recordStart;  // the recording is not the game's step
  }
  for (auto& b : w.bodies) b->velocityBefore = FromBt(b->body->getLinearVelocity());
  if (timing_) bulletStart = Ticks();
  w.dynamics.stepSimulation(dt, 0, dt);  // exactly one step of dt
  if (timing_) bulletEnd = Ticks();
  w.WriteBack();
  w.FindOverlaps();
  w.FindContacts();
  w.SendEvents();
  if (timing_) {
    bulletTicks_ += bulletEnd - bulletStart;
    totalTicks_ += Ticks() - start;
    ++times_.steps;
  }
}

const BulletPhysics::StepTimes& BulletPhysics::stepTimes() const {
  // Ticks to seconds by the steady clock over all the steps timed so far.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - timedSince_).count();
  const std::uint64_t ticks = Ticks() - ticksSince_;
  const double perTick = ticksSince_ != 0 && ticks > 0 ? seconds / static_cast<double>(ticks) : 0;
  times_.total = perTick * static_cast<double>(totalTicks_);
  times_.bullet = perTick * static_cast<double>(bulletTicks_);
  times_.handlers = perTick * static_cast<double>(impl_->handlerTicks);
  return times_;
}

void BulletPhysics::TimeSteps(bool on) {
  // The tick rate is all the reference is for, so the first one serves.
  if (on && ticksSince_ == 0) {
    timedSince_ = std::chrono::steady_clock::now();
    ticksSince_ = Ticks();
  }
  timing_ = on;
  impl_->timeHandlers = on;
}

void BulletPhysics::RecordForReplay() { impl_->recording = std::make_shared<ReplayRecording>(); }

double BulletPhysics::ReplayBare(std::vector<Vec3>* vehiclesEnd) const {
  return impl_->recording ? ReplayInBareBullet(*impl_->recording, vehiclesEnd) : 0;
}

bool BulletPhysics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  // The world as the last step left it, with colliders added since; while
  // the step's events go out, the events still to come hold on to the
  // entries, so it is the world as the step left it, less what was removed.
  Impl& w = *impl_;
  if (w.structureDirty && !w.sendingEvents) w.Rebuild();
  Vec3 dir = direction.Normalized();
  if (dir.Length() < 0.5f || !(maxDistance > 0)) return false;
  float length = std::min(maxDistance, 1e5f);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  RayHitInfo ray;
  if (!CastRay(w.dynamics, from, to, nullptr, ray)) return false;
  ColliderEntry* e = w.Resolve(ray.object, ray.part);
  if (!e || !e->live) return false;  // removed since: its collider may be gone
  if (hit) {
    hit->collider = e->collider;
    hit->point = FromBt(ray.point);
    hit->normal = FromBt(ray.normal);
    hit->distance = ray.fraction * length;
  }
  return true;
}

// --- components in

void BulletPhysics::Impl::Sync() {
  if (structureDirty) Rebuild();
  SyncBodies();
  SyncStatics();
  retired.clear();
}

BodyEntry* BulletPhysics::Impl::LiveBody(const Rigidbody* rb) const {
  if (!rb) return nullptr;
  auto it = bodyIndex.find(rb);
  return it == bodyIndex.end() ? nullptr : it->second;
}

ColliderEntry* BulletPhysics::Impl::Resolve(const btCollisionObject* object, int part) const {
  if (object->getUserIndex() == kStaticObject)
    return static_cast<ColliderEntry*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyEntry*>(object->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (part < 0 || part >= static_cast<int>(b->solids.size())) part = 0;
  return b->solids[static_cast<std::size_t>(part)];
}

void BulletPhysics::Impl::Rebuild() {
  structureDirty = false;
  DropStalePairs();

  // Vehicles whose controller or chassis went.
  for (auto& v : vehicles)
    if (!v->live || (v->body && !v->body->live)) {
      v->vehicle.reset();
      if (v->body) v->body->neverSleep = false;
      v->body = nullptr;
    }
  EraseDead(vehicles);

  for (auto& c : colliders) {
    if (c->live) continue;
    DropCollider(*c);
    if (c->body) {
      auto& m = c->body->members;
      m.erase(std::remove(m.begin(), m.end(), c.get()), m.end());
      c->body->dirty = true;
    }
  }
  EraseDead(colliders);

  for (auto& b : bodies) {
    if (b->live) continue;
    for (ColliderEntry* m : b->members) {
      DropCollider(*m);
      m->body = nullptr;
    }
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
  }
  EraseDead(bodies);

  // Each collider on the body it belongs to now.
  for (auto& c : colliders) {
    BodyEntry* want = LiveBody(c->collider->attachedRigidbody());
    if (c->built && want == c->body) continue;
    if (c->built) DropCollider(*c);
    if (c->body != want) {
      if (c->body) {
        auto& m = c->body->members;
        m.erase(std::remove(m.begin(), m.end(), c.get()), m.end());
        c->body->dirty = true;
      }
      c->body = want;
      if (want) {
        auto& m = want->members;
        auto at = std::lower_bound(m.begin(), m.end(), c.get(),
                                   [](auto* x, auto* y) { return x->seq < y->seq; });
        m.insert(at, c.get());
      }
    }
    if (want) want->dirty = true;
    BuildCollider(*c);
  }

  for (auto& b : bodies)
    if (b->dirty) RebuildBody(*b);

  for (auto& v : vehicles) {
    BodyEntry* want = LiveBody(v->controller->GetComponent<Rigidbody>());
    if (v->vehicle && want == v->body) continue;
    v->vehicle.reset();
    if (v->body) v->body->neverSleep = false;
    v->body = want;
    if (!want) continue;
    // The chassis weighs what the tuning says.
    want->rb->mass = v->controller->tuning.mass;
    want->neverSleep = true;
    v->vehicle = std::make_unique<BulletVehicle>(dynamics, *want->body, v->controller->tuning);
  }

  statics.clear();
  triggers.clear();
  ridingTriggers.clear();
  for (auto& c : colliders) {
    if (!c->body) statics.push_back(Watch(*c));
    if (c->trigger) triggers.push_back(c.get());
    if (c->trigger && c->body) ridingTriggers.push_back(c.get());
  }
}

void BulletPhysics::Impl::BuildCollider(ColliderEntry& e) {
  const Collider& c = *e.collider;
  e.shape = MakeShape(c);
  e.exact = OverlapShapeOf(*e.shape);
  e.reach = e.exact.sphere ? e.exact.half.x() : e.exact.half.length();
  e.trigger = c.isTrigger;
  e.placedAt = Transform::Now();
  btTransform pose = ColliderWorldPose(c);
  if (!e.body && !e.trigger) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    info.m_startWorldTransform = pose;
    info.m_friction = c.material.friction;
    info.m_restitution = c.material.bounciness;
    e.solid = std::make_unique<btRigidBody>(info);
    e.solid->setUserIndex(kStaticObject);
    e.solid->setUserPointer(&e);
    dynamics.addRigidBody(e.solid.get());
  }
  if (!e.body) PlaceStatic(e, pose);
  e.built = true;
}

void BulletPhysics::Impl::DropCollider(ColliderEntry& e) {
  if (e.solid) dynamics.removeRigidBody(e.solid.get());
  e.solid.reset();
  UnplaceStatic(e);
  // The shape may still be a child of its body's compound until the body is
  // rebuilt, so it goes when the rebuild is over.
  if (e.shape) retired.push_back(std::move(e.shape));
  e.built = false;
  e.child = -1;
}

void BulletPhysics::Impl::RebuildBody(BodyEntry& b) {
  b.dirty = false;
  GameObject& o = b.rb->gameObject();
  btTransform pose = ObjectPose(o);
  btTransform toBody = pose.inverse();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
  b.solids.clear();
  const ColliderEntry* largest = nullptr;
  for (ColliderEntry* m : b.members) {
    m->inBody = toBody * ColliderWorldPose(*m->collider);
    m->child = -1;
    if (m->trigger) continue;
    m->child = static_cast<int>(b.solids.size());
    compound->addChildShape(m->inBody, m->shape.get());
    b.solids.push_back(m);
    if (!largest || Volume(*m->collider) > Volume(*largest->collider)) largest = m;
  }
  PlaceMembers(b);
  if (b.inWorld) dynamics.removeRigidBody(b.body.get());
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    b.body->setLinearVelocity(ToBt(b.rb->velocity()));
    b.body->setAngularVelocity(ToBt(b.rb->angularVelocity()));
    b.kinematic = b.rb->isKinematic();
    b.rb->TakeKinematicChanged();
  } else {
    b.body->setCollisionShape(compound.get());
  }
  b.compound = std::move(compound);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.writtenPos = o.transform().position();
  b.writtenRot = o.transform().rotation();
  if (largest) {
    b.body->setFriction(largest->collider->material.friction);
    b.body->setRestitution(largest->collider->material.bounciness);
  }
  b.mass = b.rb->mass;
  b.freeze = b.rb->freezeRotation;
  b.gravity = b.rb->useGravity;
  b.drag = b.rb->drag;
  b.angularDrag = b.rb->angularDrag;
  b.body->setDamping(Damping(b.drag), Damping(b.angularDrag));
  b.body->setAngularFactor(b.freeze ? 0 : 1);
  b.body->setFlags(b.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  if (!b.gravity) b.body->setGravity(btVector3(0, 0, 0));
  ApplyMass(b);
  ApplyFlags(b);
  dynamics.addRigidBody(b.body.get());
  b.inWorld = true;
}

void BulletPhysics::Impl::ApplyMass(BodyEntry& b) {
  if (b.kinematic) {
    b.body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    float m = std::max(b.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b.solids.empty())
      inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);  // a small ball's worth
    else
      b.compound->calculateLocalInertia(m, inertia);
    b.body->setMassProps(m, inertia);
  }
  b.body->updateInertiaTensor();
}

void BulletPhysics::Impl::ApplyFlags(BodyEntry& b) {
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  if (b.kinematic || b.neverSleep) {
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  }
}

void BulletPhysics::Impl::SyncBodies() {
  for (auto& entry : bodies) {
    BodyEntry& b = *entry;
    if (!b.live) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    bool kinematicNow = rb.isKinematic();
    rb.TakeKinematicChanged();
    if (kinematicNow != b.kinematic) {
      dynamics.removeRigidBody(&body);
      b.kinematic = kinematicNow;
      ApplyMass(b);
      ApplyFlags(b);
      body.setInterpolationWorldTransform(body.getWorldTransform());
      dynamics.addRigidBody(&body);
    }
    if (rb.mass != b.mass) {
      b.mass = rb.mass;
      ApplyMass(b);
    }
    if (rb.freezeRotation != b.freeze) {
      b.freeze = rb.freezeRotation;
      body.setAngularFactor(b.freeze ? 0 : 1);
      if (b.freeze) body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (rb.useGravity != b.gravity) {
      b.gravity = rb.useGravity;
      body.setFlags(b.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(b.gravity ? dynamics.getGravity() : btVector3(0, 0, 0));
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      body.setDamping(Damping(b.drag), Damping(b.angularDrag));
    }

    // Kinematic bodies go where their object is; dynamic ones only when game
    // code moved the object since the pose was written.
    const Transform& t = rb.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    if (pos != b.writtenPos || rot != b.writtenRot) {
      body.setWorldTransform(ToBt(pos, rot));
      if (!b.kinematic) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
      }
      b.writtenPos = pos;
      b.writtenRot = rot;
    }

    bool wake = false;
    if (rb.TakeVelocityChanged() && !b.kinematic) {
      body.setLinearVelocity(ToBt(rb.velocity()));
      body.setAngularVelocity(b.freeze ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity()));
      wake = true;
    }
    auto& forces = rb.pendingForces();
    if (!b.kinematic) {
      float m = std::max(b.mass, kMinMass);
      for (const Rigidbody::PendingForce& f : forces) {
        btVector3 v = ToBt(f.force);
        btVector3 at = ToBt(f.atPoint) - body.getWorldTransform().getOrigin();
        switch (f.mode) {
          case ForceMode::kAcceleration:
            v *= m;
            [[fallthrough]];
          case ForceMode::kForce:
            f.atPosition ? body.applyForce(v, at) : body.applyCentralForce(v);
            break;
          case ForceMode::kVelocityChange:
            v *= m;
            [[fallthrough]];
          case ForceMode::kImpulse:
            f.atPosition ? body.applyImpulse(v, at) : body.applyCentralImpulse(v);
            break;
        }
        wake = true;
      }
    }
    forces.clear();
    if (wake) body.activate(true);
  }
}

namespace {
StaticWatch Watch(ColliderEntry& e) {
  const GameObject& o = e.collider->gameObject();
  // Any change along the chain now tells SyncStatics to look.
  for (const GameObject* p = &o; p; p = p->parent())
    const_cast<GameObject*>(p)->transform().Watch();
  return {&o, &e, e.placedAt, o.transform().lossyScale()};
}

bool ChangedSince(const GameObject& o, std::uint64_t t) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->transform().version() > t) return true;
  return false;
}
}  // namespace

void BulletPhysics::Impl::SyncStatics() {
  // Statics and their ancestors are watched: while none of them changed, no
  // object needs a visit.
  const std::uint64_t changes = Transform::WatchedChanges();
  if (staticsChecked && changes == staticsCheckedAt) return;
  const std::size_t n = statics.size();  // placing one leaves the list as it is
  for (std::size_t i = 0; i < n; ++i) {
    StaticWatch& w = statics[i];
    if (!ChangedSince(*w.object, w.placedAt)) continue;
    ColliderEntry& e = *w.entry;
    if (!e.live) continue;  // gone since the last rebuild
    if (w.object->transform().lossyScale() != w.scale) {
      DropCollider(e);
      BuildCollider(e);
    } else {
      Place(e);
    }
    w = Watch(e);
  }
  // Watch() marks no change, so this count still covers every pose taken.
  staticsChecked = true;
  staticsCheckedAt = changes;
}

void BulletPhysics::Impl::Place(ColliderEntry& e) {
  e.placedAt = Transform::Now();
  btTransform pose = ColliderWorldPose(*e.collider);
  if (e.solid) {
    e.solid->setWorldTransform(pose);
    dynamics.updateSingleAabb(e.solid.get());
  }
  PlaceStatic(e, pose);
}

// --- vehicles and poses out

void BulletPhysics::Impl::DriveVehicles(float dt) {
  for (auto& v : vehicles) {
    if (!v->vehicle) continue;
    VehicleDrive drive = v->controller->Drive(v->vehicle->ForwardSpeed(), dt);
    v->vehicle->Apply(drive, dt);
    v->lastDrive = drive;
  }
}

void BulletPhysics::Impl::WriteBack() {
  for (auto& entry : bodies) {
    BodyEntry& b = *entry;
    if (!b.live) continue;
    const btRigidBody& body = *b.body;
    if (!b.kinematic && body.isActive()) {
      Transform& t = b.rb->transform();
      const btTransform& pose = body.getWorldTransform();
      t.SetPosition(FromBt(pose.getOrigin()));
      t.SetRotation(FromBt(pose.getRotation()));
      b.writtenPos = t.position();
      b.writtenRot = t.rotation();
    }
    b.rb->WriteState(FromBt(body.getLinearVelocity()), FromBt(body.getAngularVelocity()));
  }

  static constexpr const char* kWheelNames[BulletVehicle::kWheels] = {"wheelFL", "wheelFR",
                                                                      "wheelRL", "wheelRR"};
  for (auto& v : vehicles) {
    if (!v->vehicle) continue;
    v->controller->WriteState(v->vehicle->ForwardSpeed());
    // A wheel object may be replaced or removed: found again whenever the
    // hierarchy changed or a found one was destroyed.
    GameObject& car = v->controller->gameObject();
    const std::uint64_t changes = GameObject::HierarchyChanges();
    bool stale = !v->wheelsFound || v->wheelsFoundAt != changes;
    for (GameObject* wheel : v->wheels)
      for (GameObject* o = wheel; o && o != &car && !stale; o = o->parent()) stale = o->destroyed();
    if (stale) {
      for (int i = 0; i < BulletVehicle::kWheels; ++i)
        v->wheels[static_cast<std::size_t>(i)] = car.FindChild(kWheelNames[i]);
      v->wheelsFound = true;
      v->wheelsFoundAt = changes;
    }
    // Wheels hang straight off a root car: their local poses come from the
    // car's frame, taken once, instead of a walk up the chain per wheel.
    const Transform& frame = car.transform();
    const bool rootCar = !car.parent();
    const Quat toCar = frame.localRotation().Inverse();
    for (int i = 0; i < BulletVehicle::kWheels; ++i) {
      GameObject* wheel = v->wheels[static_cast<std::size_t>(i)];
      if (!wheel) continue;
      const btTransform& pose = v->vehicle->WheelTransform(i);  // as the step left it
      Transform& t = wheel->transform();
      if (rootCar && wheel->parent() == &car) {
        t.SetLocalPosition(InCar(frame, toCar, FromBt(pose.getOrigin())));
        t.SetLocalRotation(toCar * FromBt(pose.getRotation()));
      } else {
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
      }
    }
  }
}

}  // namespace ps
