/*
 * Finds the main camera and tests points and boxes against the six planes of its view; a point is
 * a box of zero extents.
 */
#include "core/camera.h"

#include <cmath>

#include "core/runtime.h"

namespace ps {

Camera* Camera::Main(Runtime& runtime) {
  for (Camera* c : runtime.FindObjectsOfType<Camera>())
    if (c->gameObject().CompareTag("MainCamera") && c->enabled()) return c;
  return nullptr;
}

bool IsVisibleFrom(const Camera& camera, Vec3 worldPoint) {
  return IsVisibleFrom(camera, worldPoint, Vec3{});
}

bool IsVisibleFrom(const Camera& camera, Vec3 center, Vec3 halfExtents) {
  const Transform& t = camera.transform();
  Quat rot = t.rotation();
  Vec3 c = rot.Inverse() * (center - t.position());  // camera space, looking along +z
  float ty = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  float tx = ty * camera.aspect;
  struct Plane {
    Vec3 n;
    float d;  // inside where n . p >= d
  };
  // Normals point inward. With 60 degrees and 16:9, ty is 0.577 and tx 1.026, so at depth 10 x may
  // reach 10.26 either way.
  const Plane planes[] = {
      {{0, 0, 1}, camera.nearClip},      {{0, 0, -1}, -camera.farClip},
      {Vec3{-1, 0, tx}.Normalized(), 0}, {Vec3{1, 0, tx}.Normalized(), 0},
      {Vec3{0, -1, ty}.Normalized(), 0}, {Vec3{0, 1, ty}.Normalized(), 0},
  };
  for (const Plane& p : planes) {
    Vec3 w = rot * p.n;  // the box's extents are along world axes
    float reach = std::abs(w.x) * halfExtents.x + std::abs(w.y) * halfExtents.y +
                  std::abs(w.z) * halfExtents.z;
    // Outside only when the box's farthest reach inward still falls short of a plane; a box near a
    // corner can pass all six without being in view.
    if (Dot(p.n, c) + reach < p.d) return false;
  }
  return true;
}

}  // namespace ps
