#include "platform/render/view_cull.h"

#include <gtest/gtest.h>

namespace ps::gl {
namespace {

// A camera at the origin looking along +z, 60 degrees high, 16:9, 0.3..100 m.
Mat4 ViewProj() {
  return Mat4::Perspective(60, 16.0f / 9, 0.3f, 100) * Mat4::View({0, 0, 0}, Quat::Identity());
}

TEST(ViewCullTest, SkipsOnlyWhatLiesWhollyBeyondOnePlane) {
  struct Case {
    const char* name;
    Vec3 at, size;
    bool outside;
  } cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, false},
      {"behind", {0, 0, -10}, {1, 1, 1}, true},
      {"far to the left", {-40, 0, 10}, {1, 1, 1}, true},
      {"far to the right", {40, 0, 10}, {1, 1, 1}, true},
      {"high above", {0, 40, 10}, {1, 1, 1}, true},
      {"past the far plane", {0, 0, 150}, {1, 1, 1}, true},
      {"across the near plane", {0, 0, 0.3f}, {1, 1, 1}, false},
      {"around the camera", {0, 0, 0}, {500, 500, 500}, false},
      {"a long wall reaching into view from the side", {-60, 0, 10}, {100, 2, 1}, false},
      // No corner in view, but beyond no single plane: kept (and in sight).
      {"a ground reaching past every edge", {0, -2, 0}, {1000, 0.1f, 1000}, false},
      {"a ground wholly behind", {0, -2, -50}, {1000, 0.1f, 99}, true},
  };
  for (const Case& c : cases) {
    const Mat4 toClip = ViewProj() * Mat4::Trs(c.at, Quat::Identity(), c.size);
    EXPECT_EQ(OutsideView(toClip), c.outside) << c.name;
  }
}

// A round shape's size on screen is taken at its nearest, across its round
// axes however it is turned.
TEST(ViewCullTest, RoundShapesMeasureTheirRadiusOnScreenAtTheirNearest) {
  const struct {
    const char* name;
    Mat4 world;
    float radius;
  } cases[] = {
      {"upright, 2 across, 11 m off", Mat4::Trs({0, 0, 11}, Quat::Identity(), {2, 5, 2}), 60},
      {"lying on its side (a wheel)",
       Mat4::Trs({0, 0, 11}, Quat::AngleAxis(90, {0, 0, 1}), {2, 0.3f, 2}), 60},
      {"a flat disc, wider one way", Mat4::Trs({0, 0, 7}, Quat::Identity(), {1, 0.02f, 2}), 100},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(RadiusOnScreen(c.world, {0, 0, 0}, 600), c.radius, 1e-3f) << c.name;
  EXPECT_GT(RadiusOnScreen(Mat4::Trs({0, 0, 0.5f}, Quat::Identity(), {2, 1, 2}), {0, 0, 0}, 600),
            1e6f)
      << "the eye within it";
}

}  // namespace
}  // namespace ps::gl
