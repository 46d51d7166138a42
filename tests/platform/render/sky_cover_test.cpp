/*
 * Checks that the triangles from SkyOutside cover the screen wherever a ground quad does not. For
 * each view the quad's corners go through the view-projection matrix into SkyOutside, and the test
 * then samples the screen pixel by pixel. Covering counts the sky triangles over a sample, while
 * SeesGround decides by ray casting what should be there, so the expected answer does not depend
 * on the matrix under test.
 */
#include "platform/render/sky_cover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mat4.h"

namespace ps::gl {
namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr float kFov = 60, kNear = 0.3f;

struct View {
  const char* name;
  Vec3 eye;
  Vec3 euler;  // the camera's rotation
  float farClip;
  Vec3 planeCentre;
  float planeSize;
  bool someSky, someGround;
};

// A pixel by ray and plane, without the projection: whether the ground
// plane is what that pixel sees, within the near and far planes.
bool SeesGround(const View& v, float px, float py) {
  const Quat q = Quat::Euler(v.euler);
  // The field of view is vertical, so the horizontal offset alone is also scaled by the aspect
  // ratio.
  const float t = std::tan(kFov * kDeg2Rad / 2);
  const float aspect = static_cast<float>(kWidth) / kHeight;
  const float nx = px / kWidth * 2 - 1, ny = py / kHeight * 2 - 1;
  const Vec3 dir =
      q * Vec3{0, 0, 1} + q * Vec3{1, 0, 0} * (nx * t * aspect) + q * Vec3{0, 1, 0} * (ny * t);
  // A ray parallel to the ground never meets it, and dividing by its y would blow up.
  if (std::abs(dir.y) < 1e-9f) return false;
  const float along =
      (v.planeCentre.y - v.eye.y) / dir.y;  // the view depth: dir's forward part is 1
  // A plane behind the camera gives a negative depth, which the near test rejects as well.
  if (along < kNear || along > v.farClip) return false;
  const Vec3 hit = v.eye + dir * along;
  return std::abs(hit.x - v.planeCentre.x) <= v.planeSize / 2 &&
         std::abs(hit.z - v.planeCentre.z) <= v.planeSize / 2;
}

int Covering(const std::vector<Vec2>& tris, float px, float py) {
  // The triangles are in normalised coordinates from -1 to 1, so the pixel is brought there first,
  // with y growing upwards.
  const Vec2 p{px / kWidth * 2 - 1, py / kHeight * 2 - 1};
  auto side = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  int n = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const float d0 = side(tris[i], tris[i + 1], p), d1 = side(tris[i + 1], tris[i + 2], p),
                d2 = side(tris[i + 2], tris[i], p);
    // Either winding counts. A point exactly on an edge is in neither neighbour, which is why
    // callers sample off the pixel grid.
    if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0)) ++n;
  }
  return n;
}

// Every pixel the ground does not cover gets sky exactly once; pixels well
// inside the ground get none; nothing is drawn twice.
TEST(SkyCoverTest, SkyFillsExactlyWhatTheGroundLeaves) {
  const View views[] = {
      {"behind a car, the ground reaching behind the camera",
       {0, 3, -6},
       {12, 0, 0},
       1000,
       {0, 0, 40},
       200,
       true,
       true},
      {"high above a small plane, all of it in view",
       {0, 80, 0},
       {90, 0, 0},
       1000,
       {0, 0, 0},
       20,
       true,
       true},
      {"looking up: no ground in view", {0, 2, 0}, {-60, 0, 0}, 1000, {0, 0, 0}, 200, true, false},
      {"looking down into a wide ground: no sky at all",
       {0, 10, 0},
       {90, 30, 0},
       1000,
       {0, 0, 0},
       400,
       false,
       true},
      {"turned and rolled", {5, 4, -20}, {20, 35, 25}, 1000, {0, 0, 0}, 100, true, true},
      {"the far plane cuts the ground short",
       {0, 2, 0},
       {5, 0, 0},
       60,
       {0, 0, 300},
       1000,
       true,
       true},
      {"the camera under the ground, looking up at it",
       {0, -5, 0},
       {-70, 0, 0},
       1000,
       {0, 0, 0},
       4,
       true,
       true},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    const Mat4 viewProj =
        Mat4::Perspective(kFov, static_cast<float>(kWidth) / kHeight, kNear, v.farClip) *
        Mat4::View(v.eye, Quat::Euler(v.euler));
    std::array<ClipPoint, 4> corners;
    const float h = v.planeSize / 2;
    const Vec3 local[4] = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    for (int i = 0; i < 4; ++i) {
      // The corners stay undivided by w: in the first view the ground starts at z = -60 with the
      // eye at z = -6, so two of them lie behind the camera, where dividing would mirror them.
      const auto c = viewProj.TransformHomogeneous(v.planeCentre + local[i]);
      corners[static_cast<std::size_t>(i)] = {c[0], c[1], c[2], c[3]};
    }
    const std::vector<Vec2> sky = SkyOutside(corners, kWidth, kHeight);
    int skyPixels = 0, groundPixels = 0, wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Off the exact centre, so no sample sits on a shared edge.
        const float px = x + 0.5137f, py = y + 0.4871f;
        const int n = Covering(sky, px, py);
        const bool ground = SeesGround(v, px, py);
        // Deep inside means that the samples 3 pixels to each side see ground too. Nearer the
        // ground's edge a ground pixel may have sky under it or not, but still no more than one
        // layer.
        bool deepInside = ground;
        for (float d : {-3.0f, 3.0f})
          deepInside = deepInside && SeesGround(v, px + d, py) && SeesGround(v, px, py + d);
        // Three failures count: sky drawn twice, a pixel with neither ground nor sky, and sky well
        // inside the ground.
        if (n > 1 || (!ground && n != 1) || (deepInside && n != 0)) ++wrong;
        skyPixels += n > 0;
        groundPixels += ground;
      }
    EXPECT_EQ(wrong, 0);
    // Guards against a view that passes without testing its case, such as one whose ground has
    // slipped out of sight.
    EXPECT_EQ(skyPixels > 0, v.someSky);
    EXPECT_EQ(groundPixels > 0, v.someGround);
  }
}

TEST(SkyCoverTest, AQuadOfNoSizeLeavesTheWholeScreen) {
  const ClipPoint p{0.1f, 0.2f, 0.5f, 1};
  const std::vector<Vec2> sky = SkyOutside({p, p, p, p}, kWidth, kHeight);
  // Two triangles make up the whole screen.
  ASSERT_EQ(sky.size(), 6u);
  // The offsets keep the middle sample off the screen's diagonals, which cross at (160, 90); on a
  // shared edge Covering would count 0.
  for (float x : {1.0f, 160.0f, 319.0f})
    for (float y : {1.0f, 90.0f, 179.0f}) EXPECT_EQ(Covering(sky, x + 0.21f, y + 0.33f), 1);
}

}  // namespace
}  // namespace ps::gl
