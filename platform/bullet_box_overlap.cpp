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
    btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(d) > ra + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {  // edge pairs
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(d) > ra + rb) return false;
    }
  }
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
    manifold_->clearManifold();
    const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
    if (!BoxesOverlap(boxA->getHalfExtentsWithMargin(), a->getWorldTransform(),
                      boxB->getHalfExtentsWithMargin(), b->getWorldTransform()))
      return;
    // One point at distance 0 is all the trigger world reads.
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
