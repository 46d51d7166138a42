#include "platform/physics/bullet_box_overlap.h"

#include <algorithm>
#include <cmath>

namespace ps {

bool BoxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                  const btTransform& poseB) {
  const btMatrix3x3& a = poseA.getBasis();
  const btMatrix3x3& b = poseB.getBasis();
  // A point known to lie in both settles it before the axes are worked out:
  // B's centre, then A's point nearest it, then B's point nearest A's
  // centre. The usual cases (a probe in a bay, a box resting in a flat
  // one) end here.
  auto inside = [](const btVector3& v, const btVector3& half) {
    return std::fabs(v[0]) <= half[0] && std::fabs(v[1]) <= half[1] && std::fabs(v[2]) <= half[2];
  };
  auto nearest = [](const btVector3& v, const btVector3& half) {
    return btVector3(std::clamp(v[0], -half[0], half[0]), std::clamp(v[1], -half[1], half[1]),
                     std::clamp(v[2], -half[2], half[2]));
  };
  const btVector3 offset = poseB.getOrigin() - poseA.getOrigin();
  const btVector3 t(a.tdotx(offset), a.tdoty(offset), a.tdotz(offset));  // B's centre in A's frame
  if (inside(t, halfA)) return true;
  const btVector3 fromB = a * nearest(t, halfA) - offset;  // A's point nearest B's centre
  if (inside(btVector3(b.tdotx(fromB), b.tdoty(fromB), b.tdotz(fromB)), halfB)) return true;
  // A's centre from B, along B's axes (negated).
  const btVector3 tInB(b.tdotx(offset), b.tdoty(offset), b.tdotz(offset));
  const btVector3 fromA = b * nearest(-tInB, halfB) + offset;  // B's point nearest A's centre
  if (inside(btVector3(a.tdotx(fromA), a.tdoty(fromA), a.tdotz(fromA)), halfA)) return true;
  const btMatrix3x3 r = a.transposeTimes(b);  // B's axes in A's frame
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

}  // namespace ps
