#include "platform/bullet_box_overlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <cmath>
#include <new>

namespace ps {

bool BoxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                  const btTransform& poseB) {
  const btMatrix3x3& a = poseA.getBasis();
  const btMatrix3x3& b = poseB.getBasis();
  // B's axes and the centres' offset in A's frame.
  btMatrix3x3 r = a.transposeTimes(b);
  btVector3 t = a.transpose() * (poseB.getOrigin() - poseA.getOrigin());
  // One box's centre inside the other is a shared point: no axis can
  // separate them. The usual case for a probe in a bay, and cheap.
  if (std::fabs(t[0]) <= halfA[0] && std::fabs(t[1]) <= halfA[1] && std::fabs(t[2]) <= halfA[2])
    return true;
  btScalar tInB[3];  // A's centre from B, along B's axes (negated)
  for (int j = 0; j < 3; ++j) tInB[j] = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
  if (std::fabs(tInB[0]) <= halfB[0] && std::fabs(tInB[1]) <= halfB[1] &&
      std::fabs(tInB[2]) <= halfB[2])
    return true;
  // A small term against parallel edges giving a zero cross product.
  constexpr btScalar kEps = 1e-6f;
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + kEps;

  for (int i = 0; i < 3; ++i) {  // A's faces
    btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (std::fabs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // B's faces
    btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    if (std::fabs(tInB[j]) > ra + halfB[j]) return false;
  }
  // Edge pairs, unrolled: the axis indices are constants, not modulos.
  auto edgesSeparate = [&](int i, int i1, int i2, int j, int j1, int j2) {
    btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
    btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
    btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
    return std::fabs(d) > ra + rb;
  };
  if (edgesSeparate(0, 1, 2, 0, 1, 2) || edgesSeparate(0, 1, 2, 1, 2, 0) ||
      edgesSeparate(0, 1, 2, 2, 0, 1) || edgesSeparate(1, 2, 0, 0, 1, 2) ||
      edgesSeparate(1, 2, 0, 1, 2, 0) || edgesSeparate(1, 2, 0, 2, 0, 1) ||
      edgesSeparate(2, 0, 1, 0, 1, 2) || edgesSeparate(2, 0, 1, 1, 2, 0) ||
      edgesSeparate(2, 0, 1, 2, 0, 1))
    return false;
  return true;
}

namespace {

class BoxOverlapAlgorithm : public btCollisionAlgorithm {
 public:
  explicit BoxOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
      : btCollisionAlgorithm(info) {}
  ~BoxOverlapAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo&, btManifoldResult*) override {
    if (!manifold_)
      manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
    if (!BoxesOverlap(boxA->getHalfExtentsWithMargin(), a->getWorldTransform(),
                      boxB->getHalfExtentsWithMargin(), b->getWorldTransform())) {
      manifold_->clearManifold();
      return;
    }
    // One point at distance 0 is all the trigger world reads; a pair that
    // stays overlapping keeps the one it has.
    if (manifold_->getNumContacts() == 1) return;
    manifold_->clearManifold();
    manifold_->addManifoldPoint(
        btManifoldPoint(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), 0));
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
      void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxOverlapAlgorithm));
      return new (memory) BoxOverlapAlgorithm(info);
    }
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

void UseBoxOverlapTest(btCollisionDispatcher& dispatcher) {
  static BoxOverlapAlgorithm::CreateFunc create;  // outlives every dispatcher
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &create);
}

}  // namespace ps
