// Normals follow the shape as placed: a face turned towards the light is
// lit, whatever way the object is turned and stretched.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl_world_pass.h"

namespace ps::gl {
namespace {

Vec3 Turned(const MeshInstance& i, Vec3 n) {
  // Column-major 3x3.
  const float* m = i.normal;
  return Vec3{m[0] * n.x + m[3] * n.y + m[6] * n.z, m[1] * n.x + m[4] * n.y + m[7] * n.z,
              m[2] * n.x + m[5] * n.y + m[8] * n.z}
      .Normalized();
}

TEST(NormalMatrix, FaceNormalsTurnWithTheShapeAndStayAtRightAnglesToItsFaces) {
  const struct {
    const char* what;
    Quat turn;
    Vec3 scale;
    Vec3 normal, expected;
  } cases[] = {
      {"a quarter turn about y",
       Quat::AngleAxis(90, {0, 1, 0}),
       {1, 1, 1},
       {1, 0, 0},
       Quat::AngleAxis(90, {0, 1, 0}) * Vec3{1, 0, 0}},
      {"tilted about x",
       Quat::AngleAxis(30, {1, 0, 0}),
       {1, 1, 1},
       {0, 1, 0},
       Quat::AngleAxis(30, {1, 0, 0}) * Vec3{0, 1, 0}},
      // Stretched along x the slanted face leans towards y: (1/2, 1, 0).
      {"stretched, then turned",
       Quat::AngleAxis(-60, {0, 1, 0}),
       {2, 1, 3},
       Vec3{1, 1, 0}.Normalized(),
       Quat::AngleAxis(-60, {0, 1, 0}) * Vec3{0.5f, 1, 0}.Normalized()},
  };
  for (const auto& c : cases) {
    const MeshInstance i = MeshInstance::Of(Mat4::Trs({3, 1, -2}, c.turn, c.scale), Color::White());
    const Vec3 n = Turned(i, c.normal);
    EXPECT_NEAR(n.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(n.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(n.z, c.expected.z, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace ps::gl
