/*
 * Checks that SplitByFog deals a mesh's triangles into a near and a far index list by their
 * distance from the eye. Make turns a generated mesh into positions, indices and a world matrix.
 * The test splits it for several eyes and fog distances, measures the listed corners in world
 * space, then replays the mesh's own triangles against both lists.
 */
#include "platform/render/fog_split.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/primitive_mesh.h"

namespace ps::gl {
namespace {

// A ground 256 m square cut into 8×8 cells of 32 m, or a wall-like box.
struct Grid {
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
  Mat4 world;
};

Grid Make(MeshRenderer::Shape shape, std::array<int, 3> cells, Vec3 at, Vec3 size) {
  Grid g;
  const IndexedMesh mesh = Indexed(GridMesh(shape, cells));
  for (const Vertex& v : mesh.vertices) g.positions.push_back({v.px, v.py, v.pz});
  g.indices = mesh.indices;
  g.world = Mat4::Trs(at, Quat::Identity(), size);
  return g;
}

TEST(FogSplitTest, NearHoldsExactlyTheTrianglesWhollyShortOfTheFog) {
  const Grid ground = Make(MeshRenderer::Shape::kPlane, {8, 1, 8}, {0, 0, 0}, {256, 1, 256});
  // The box is centred on its position and cut every 32 m, so its corners at x = ±32 lie 67 to 69
  // m from an eye at (0, 2, 0), short of 70, while those at x = ±64 lie over 87 m off.
  const Grid wall = Make(MeshRenderer::Shape::kBox, {8, 1, 1}, {0, 2, 60}, {256, 4, 1});
  struct Case {
    const char* name;
    const Grid& grid;
    Vec3 eye;
    float fogStart;
    bool someNear, someFar;
  } cases[] = {
      {"standing on the ground", ground, {0, 2, 0}, 70, true, true},
      {"at its corner", ground, {-128, 2, -128}, 70, true, true},
      {"far above it", ground, {0, 500, 0}, 70, false, true},
      {"fog beyond all of it", ground, {0, 2, 0}, 400, true, false},
      {"a long wall ahead", wall, {0, 2, 0}, 70, true, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> near{99}, far{99};  // left over from a frame before
    SplitByFog(c.grid.positions, c.grid.indices, c.grid.world, c.eye, c.fogStart, &near, &far);
    // A leftover 99 in either list would make this sum too large.
    EXPECT_EQ(near.size() + far.size(), c.grid.indices.size()) << c.name;
    EXPECT_EQ(!near.empty(), c.someNear) << c.name;
    EXPECT_EQ(!far.empty(), c.someFar) << c.name;
    auto within = [&](std::uint32_t i) {
      return (c.grid.world.TransformPoint(c.grid.positions[i]) - c.eye).Length() <= c.fogStart;
    };
    for (std::size_t t = 0; t + 2 < near.size(); t += 3)
      EXPECT_TRUE(within(near[t]) && within(near[t + 1]) && within(near[t + 2])) << c.name;
    // One corner past the fog's start is enough to belong here.
    for (std::size_t t = 0; t + 2 < far.size(); t += 3)
      EXPECT_FALSE(within(far[t]) && within(far[t + 1]) && within(far[t + 2])) << c.name;
    // Every triangle once, whole, in the mesh's order within each list.
    std::size_t a = 0, b = 0;
    for (std::size_t t = 0; t + 2 < c.grid.indices.size(); t += 3) {
      const std::uint32_t* tri = &c.grid.indices[t];
      // The next unread triangle of near is tried first; failing that, this one must be next in
      // far. Just the chosen list's cursor moves on.
      std::vector<std::uint32_t>& from =
          (a < near.size() && near[a] == tri[0] && near[a + 1] == tri[1] && near[a + 2] == tri[2])
              ? near
              : far;
      std::size_t& at = &from == &near ? a : b;
      ASSERT_LT(at + 2, from.size()) << c.name << " triangle " << t / 3;
      EXPECT_EQ(from[at], tri[0]) << c.name;
      EXPECT_EQ(from[at + 1], tri[1]) << c.name;
      EXPECT_EQ(from[at + 2], tri[2]) << c.name;
      at += 3;
    }
  }
}

}  // namespace
}  // namespace ps::gl
