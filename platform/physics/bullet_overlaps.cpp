// Trigger overlaps after a step, by direct tests of the shapes: the
// colliders of each body against the triggers near it, and the triggers
// that ride on bodies against the static solids near them. A level has a
// handful of bodies and tens of triggers, so going through them beats
// keeping a second collision world up to date.
#include <algorithm>

#include "platform/physics/bullet_world.h"

namespace ps {
namespace {

// Boxes a little larger than their shapes, so that rounding in them never
// loses a pair the exact test calls touching.
constexpr btScalar kSlack = 0.01f;

void TakeBox(ColliderEntry& e) {
  const btVector3 slack(kSlack, kSlack, kSlack);
  e.shape->getAabb(e.world, e.boxMin, e.boxMax);
  e.boxMin -= slack;
  e.boxMax += slack;
}

// Its shape's box at `pose`, as the shape's getAabb has it, without the call.
void BoxAround(const ColliderEntry& e, const btTransform& pose, btVector3& min, btVector3& max) {
  if (e.exact.sphere) {
    min = pose.getOrigin() - e.exact.half;
    max = pose.getOrigin() + e.exact.half;
  } else {
    btTransformAabb(e.exact.half, 0, pose, min, max);
  }
}

bool BoxesMeet(const ColliderEntry& a, const ColliderEntry& b) {
  return TestAabbAgainstAabb2(a.boxMin, a.boxMax, b.boxMin, b.boxMax);
}

// A body member's rotation, for the exact test.
void Turn(ColliderEntry& m, std::uint64_t step) {
  if (!m.body || m.turnedStep == step) return;
  m.turnedStep = step;
  m.world.setBasis(m.body->body->getWorldTransform().getBasis() * m.inBody.getBasis());
}

bool Overlap(ColliderEntry& a, ColliderEntry& b, std::uint64_t step) {
  if (!BoxesMeet(a, b)) return false;
  Turn(a, step);
  Turn(b, step);
  return ShapesOverlap(a.exact, a.world, b.exact, b.world);
}

void AddPair(PairList& pairs, ColliderEntry* x, ColliderEntry* y) {
  if (y->seq < x->seq) std::swap(x, y);
  pairs.emplace_back(PairKey{x->seq, y->seq}, ColliderPair{x, y});
}

// Static solids in the dynamics world's tree whose leaves meet a box.
struct StaticsNear : btDbvt::ICollide {
  ColliderEntry& trigger;
  PairList& pairs;
  std::uint64_t step;
  StaticsNear(ColliderEntry& t, PairList& p, std::uint64_t s) : trigger(t), pairs(p), step(s) {}
  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != kStaticObject) return;
    auto* e = static_cast<ColliderEntry*>(object->getUserPointer());
    if (e->live && Overlap(trigger, *e, step)) AddPair(pairs, e, &trigger);
  }
};

}  // namespace

void BulletPhysics::Impl::PlaceStatic(ColliderEntry& e, const btTransform& pose) {
  e.world = pose;
  TakeBox(e);
  if (!e.trigger) return;
  btDbvtVolume box = btDbvtVolume::FromMM(e.boxMin, e.boxMax);
  if (e.leaf)
    staticTriggers.update(e.leaf, box);
  else
    e.leaf = staticTriggers.insert(box, &e);
}

void BulletPhysics::Impl::UnplaceStatic(ColliderEntry& e) {
  if (e.leaf) staticTriggers.remove(e.leaf);
  e.leaf = nullptr;
}

void BulletPhysics::Impl::PoseMember(ColliderEntry& m, const btTransform& bodyPose) {
  // Where it is, and a box that holds it however it is turned.
  if (m.posedStep == overlapStep) return;
  m.posedStep = overlapStep;
  m.world.setOrigin(bodyPose(m.inBody.getOrigin()));
  const btScalar r = m.reach + kSlack;
  m.boxMin = m.world.getOrigin() - btVector3(r, r, r);
  m.boxMax = m.world.getOrigin() + btVector3(r, r, r);
}

void BulletPhysics::Impl::PlaceMembers(BodyEntry& b) {
  // Boxes in the body's space, which the step does not change.
  const btVector3 slack(kSlack, kSlack, kSlack);
  b.localMin.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  b.localMax = -b.localMin;
  for (ColliderEntry* m : b.members) {
    m->shape->getAabb(m->inBody, m->localMin, m->localMax);
    m->localMin -= slack;
    m->localMax += slack;
    b.localMin.setMin(m->localMin);
    b.localMax.setMax(m->localMax);
  }
}

void BulletPhysics::Impl::StaticSolidsMeeting(ColliderEntry& trigger) {
  // Moved statics sit in the broadphase's moving set until it settles them.
  StaticsNear near(trigger, nowOverlapping, overlapStep);
  const btDbvtVolume box = btDbvtVolume::FromMM(trigger.boxMin, trigger.boxMax);
  for (btDbvt& set : broadphase.m_sets) set.collideTVNoStackAlloc(set.m_root, box, nodeStack, near);
}

void BulletPhysics::Impl::MeetTrigger(BodyEntry& b, ColliderEntry& t) {
  // The trigger in the body's space, where the members stay put.
  const btTransform& pose = b.body->getWorldTransform();
  Turn(t, overlapStep);
  const btTransform there = pose.inverseTimes(t.world);
  btVector3 min, max;
  BoxAround(t, there, min, max);
  for (ColliderEntry* m : b.members) {
    if (!m->live || !TestAabbAgainstAabb2(min, max, m->localMin, m->localMax)) continue;
    if (ShapesOverlap(t.exact, there, m->exact, m->inBody)) AddPair(nowOverlapping, m, &t);
  }
}

void BulletPhysics::Impl::FindOverlaps() {
  // A pair counts when one side is a trigger, one has a body and they are
  // not parts of the same body. Pairs of two body-carried colliders may be
  // found from both bodies; the sort keeps one.
  nowOverlapping.clear();
  ++overlapStep;
  auto riding = [](const ColliderEntry& t) { return t.live && t.body && t.body->live; };
  // Triggers on bodies first: where the step left them is what the others
  // are tested against.
  for (ColliderEntry* t : ridingTriggers)
    if (riding(*t)) PoseMember(*t, t->body->body->getWorldTransform());

  // A few static triggers are quicker to go through than their tree.
  constexpr std::size_t kFewTriggers = 16;
  const bool fewTriggers = triggers.size() - ridingTriggers.size() <= kFewTriggers;
  for (auto& entry : bodies) {
    BodyEntry& b = *entry;
    if (!b.live || b.members.empty()) continue;
    btVector3 min, max;
    btTransformAabb(b.localMin, b.localMax, 0, b.body->getWorldTransform(), min, max);
    for (ColliderEntry* t : fewTriggers ? triggers : ridingTriggers) {
      if (t->body == &b || !t->live || (t->body && !t->body->live)) continue;
      if (TestAabbAgainstAabb2(min, max, t->boxMin, t->boxMax)) MeetTrigger(b, *t);
    }
    if (fewTriggers) continue;
    // Static triggers in their tree whose boxes meet the body's.
    struct TriggersNear : btDbvt::ICollide {
      Impl& world;
      BodyEntry& body;
      TriggersNear(Impl& w, BodyEntry& b) : world(w), body(b) {}
      void Process(const btDbvtNode* leaf) override {
        auto* t = static_cast<ColliderEntry*>(leaf->data);
        if (t->live) world.MeetTrigger(body, *t);
      }
    } near(*this, b);
    staticTriggers.collideTVNoStackAlloc(staticTriggers.m_root, btDbvtVolume::FromMM(min, max),
                                         nodeStack, near);
  }

  // Static solids only ever pair with triggers that ride on bodies.
  for (ColliderEntry* t : ridingTriggers)
    if (riding(*t)) StaticSolidsMeeting(*t);
  KeepFirstOfEachKey(nowOverlapping);
}

}  // namespace ps
