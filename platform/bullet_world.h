// The inside of BulletPhysics, shared by its two source files: the entries
// that mirror each registered component, and the two Bullet worlds.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/physics.h"
#include "core/vehicle.h"
#include "platform/bullet_physics.h"
#include "platform/bullet_vehicle.h"

namespace ps {

struct BodyEntry;

// Tags on Bullet objects in the dynamics world (btCollisionObject user index).
enum ObjectKind { kStaticObject = 1, kBodyObject = 2 };

struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint64_t seq = 0;  // registration order: fixes every iteration order
  bool live = true;
  bool built = false;
  bool trigger = false;        // as it was when built
  BodyEntry* body = nullptr;   // null: static
  int child = -1;              // index among the body's solid colliders
  btTransform inBody;          // pose in the body's space
  std::uint64_t placedAt = 0;  // Transform::Now() when its world pose was last taken
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> solid;         // a static solid in the dynamics world
  std::unique_ptr<btCollisionObject> mirror;  // its stand-in in the overlap world
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::uint64_t seq = 0;
  bool live = true;
  bool dirty = true;  // its colliders changed; rebuild the compound
  bool inWorld = false;
  bool neverSleep = false;  // a vehicle chassis
  bool hasTrigger = false;  // some member is a trigger
  // Where the compound's box was when the mirrors were last placed; while
  // that and the box now are clear of every trigger, the mirrors can wait.
  // The pose they were placed at skips the work while the body stays put.
  bool mirrorsPlaced = false;
  btVector3 mirroredMin{0, 0, 0}, mirroredMax{0, 0, 0};
  btTransform mirroredPose = btTransform::getIdentity();
  std::vector<ColliderEntry*> members;  // every collider on the body, by seq
  std::vector<ColliderEntry*> solids;   // compound children, by child index
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  // The pose last written to (or read from) the object.
  Vec3 writtenPos{};
  Quat writtenRot{};
  Vec3 velocityBefore{};  // going into the last step: what an impact is measured by
  // Rigidbody settings as last applied.
  float mass = 0, drag = -1, angularDrag = -1;
  bool kinematic = false, freeze = false, gravity = true;
};

// A static collider's object, when it was placed and at what world scale
// (a new scale needs a new shape).
struct StaticWatch {
  const GameObject* object = nullptr;
  ColliderEntry* entry = nullptr;
  std::uint64_t placedAt = 0;
  Vec3 scale{};
};

struct VehicleEntry {
  VehicleController* controller = nullptr;
  std::uint64_t seq = 0;
  bool live = true;
  BodyEntry* body = nullptr;
  std::unique_ptr<BulletVehicle> vehicle;
  // The wheel objects as last found, good while GameObject::HierarchyChanges()
  // reads wheelsFoundAt and none of them is destroyed.
  std::array<GameObject*, BulletVehicle::kWheels> wheels{};
  std::uint64_t wheelsFoundAt = 0;
  bool wheelsFound = false;
};

// Two colliders, the one registered first as `a`.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;
struct ColliderPair {
  ColliderEntry* a = nullptr;
  ColliderEntry* b = nullptr;
  // For contacts: where they met, the normal pointing from b to a, and a's
  // velocity relative to b's.
  Vec3 point{}, normal{}, relativeVelocity{};
};
// Pairs sorted by key, one a key; vectors kept from step to step, so a step
// allocates nothing.
using PairList = std::vector<std::pair<PairKey, ColliderPair>>;

enum class PairEvent { kEnter, kStay, kExit, kCollision };

// Overlap-world pairs worth testing: a trigger with anything, when at least
// one side has a body and they are not parts of the same body.
struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct BulletPhysics::Impl {
  // A level has tens of bodies, not thousands: pools sized for that start
  // fast and still grow from the heap when a scene needs more.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  btCollisionDispatcher overlapDispatcher{&config};
  btDbvtBroadphase overlapBroadphase;
  btCollisionWorld overlap{&overlapDispatcher, &overlapBroadphase, &config};
  OverlapFilter filter;

  std::uint64_t nextSeq = 1;
  bool structureDirty = false;
  bool sendingEvents = false;       // entries must outlive the pass: no rebuild now
  bool mirrorStaticSolids = false;  // some trigger rides on a body
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<VehicleEntry>> vehicles;
  std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;  // lookups only
  std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
  std::unordered_map<const VehicleController*, VehicleEntry*> vehicleIndex;

  std::vector<StaticWatch> statics;    // rebuilt with the structure
  bool staticsChecked = false;         // statics checked since Transform::WatchedChanges() read...
  std::uint64_t staticsCheckedAt = 0;  // ...this
  std::vector<ColliderEntry*> triggers;                    // rebuilt with the structure
  btAlignedObjectArray<const btDbvtNode*> nodeStack;       // NearTrigger's, kept for its capacity
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed at the end of Sync

  PairList overlaps;                     // trigger pairs overlapping after the last step
  PairList touching;                     // solid pairs touching after the last step
  PairList nowOverlapping, nowTouching;  // this step's, before the events
  std::vector<std::pair<ColliderPair, PairEvent>> events;  // this step's, kept for its capacity

  // bullet_physics.cpp: components in, poses out.
  void Sync();
  void Rebuild();
  void BuildCollider(ColliderEntry& e);
  void DropCollider(ColliderEntry& e);
  void RebuildBody(BodyEntry& b);
  void ApplyMass(BodyEntry& b);
  void ApplyFlags(BodyEntry& b);
  void SyncBodies();
  void SyncStatics();
  void Place(ColliderEntry& e);
  void Mirror(ColliderEntry& e, const btTransform& pose);
  void DriveVehicles(float dt);
  void WriteBack();
  BodyEntry* LiveBody(const Rigidbody* rb) const;
  ColliderEntry* Resolve(const btCollisionObject* object, int part) const;

  // bullet_contacts.cpp: overlaps, contacts and their events.
  void UpdateMirrors();
  // Whether either box meets the mirror of a trigger not on `b`.
  bool NearTrigger(const BodyEntry& b, const btVector3& min, const btVector3& max,
                   const btVector3& min2, const btVector3& max2);
  void FindOverlaps();  // into nowOverlapping
  void FindContacts();  // into nowTouching
  void SendEvents();
  void DropStalePairs();
};

btTransform ColliderWorldPose(const Collider& c);

}  // namespace ps
