// The inside of BulletPhysics, shared by its source files: the entries that
// stand for each registered component, and the Bullet world.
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
#include "platform/physics/bullet_physics.h"
#include "platform/physics/bullet_shape_overlap.h"
#include "platform/physics/bullet_vehicle.h"

namespace ps {

struct BodyEntry;
struct ReplayRecording;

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
  std::unique_ptr<btRigidBody> solid;  // a static solid in the dynamics world
  // For the trigger overlaps: the shape, its world pose and a box a little
  // larger than it. A static one's are taken when it is placed; a body
  // member's box and origin when the step's overlaps are looked for
  // (posedStep), its rotation only when an exact test needs it (turnedStep).
  OverlapShape exact;
  btScalar reach = 0;  // from its centre to its farthest point
  btTransform world = btTransform::getIdentity();
  btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
  btVector3 localMin{0, 0, 0}, localMax{0, 0, 0};  // a body member's box in the body's space
  std::uint64_t posedStep = 0, turnedStep = 0;
  btDbvtNode* leaf = nullptr;  // a static trigger's place in Impl::staticTriggers
  // Which components of its object and of its body's may hear Stay, by
  // index; good while GameObject::ComponentChanges() reads hearersAt and
  // the body's object is hearersBody.
  std::vector<std::uint32_t> ownHearers, bodyHearers;
  std::uint64_t hearersAt = 0;
  const GameObject* hearersBody = nullptr;
  bool hearersFound = false, anyHearers = false;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::uint64_t seq = 0;
  bool live = true;
  bool dirty = true;  // its colliders changed; rebuild the compound
  bool inWorld = false;
  bool neverSleep = false;                         // a vehicle chassis
  btVector3 localMin{0, 0, 0}, localMax{0, 0, 0};  // around every member, in its space
  std::vector<ColliderEntry*> members;             // every collider on the body, by seq
  std::vector<ColliderEntry*> solids;              // compound children, by child index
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
  VehicleDrive lastDrive{};  // applied in the last step, for the replay's recording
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

// Sorts by key; of pairs with the same key the first found stays.
void KeepFirstOfEachKey(PairList& pairs);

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

  std::uint64_t nextSeq = 1;
  bool structureDirty = false;
  bool sendingEvents = false;  // entries must outlive the pass: no rebuild now
  bool timeHandlers = false;   // add the game's handlers' time to handlerTicks
  std::uint64_t handlerTicks = 0;
  std::uint64_t overlapStep = 0;  // counts FindOverlaps calls, for posedStep
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<VehicleEntry>> vehicles;
  std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;  // lookups only
  std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
  std::unordered_map<const VehicleController*, VehicleEntry*> vehicleIndex;

  std::vector<StaticWatch> statics;    // rebuilt with the structure
  bool staticsChecked = false;         // statics checked since Transform::WatchedChanges() read...
  std::uint64_t staticsCheckedAt = 0;  // ...this
  std::vector<ColliderEntry*> triggers;               // rebuilt with the structure
  std::vector<ColliderEntry*> ridingTriggers;         // those on bodies, likewise
  btDbvt staticTriggers;                              // the others' boxes, kept as they are placed
  btAlignedObjectArray<const btDbvtNode*> nodeStack;  // for tree walks, kept for its capacity
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed at the end of Sync

  std::shared_ptr<ReplayRecording> recording;  // while the benchmarks record

  PairList overlaps;                     // trigger pairs overlapping after the last step
  PairList touching;                     // solid pairs touching after the last step
  PairList nowOverlapping, nowTouching;  // this step's as found; during the events, the last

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
  void PlaceStatic(ColliderEntry& e, const btTransform& pose);
  void UnplaceStatic(ColliderEntry& e);
  void DriveVehicles(float dt);
  void WriteBack();
  BodyEntry* LiveBody(const Rigidbody* rb) const;
  ColliderEntry* Resolve(const btCollisionObject* object, int part) const;

  // bullet_overlaps.cpp: trigger pairs, into nowOverlapping.
  void FindOverlaps();
  void PoseMember(ColliderEntry& m, const btTransform& bodyPose);
  void PlaceMembers(BodyEntry& b);
  void MeetTrigger(BodyEntry& b, ColliderEntry& trigger);  // into nowOverlapping
  void StaticSolidsMeeting(ColliderEntry& trigger);

  // bullet_contacts.cpp: contacts, into nowTouching.
  void FindContacts();
  void DropStalePairs();
  // bullet_events.cpp
  void SendEvents();
  // bullet_replay.cpp: this step's part of the recording.
  void Record(float dt);
};

btTransform ColliderWorldPose(const Collider& c);

}  // namespace ps
