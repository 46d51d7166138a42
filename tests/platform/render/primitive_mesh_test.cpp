#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace ps::gl {
namespace {

using Shape = MeshRenderer::Shape;

Vec3 At(const Vertex& v) { return {v.px, v.py, v.pz}; }

// Area per face normal, after checking that every triangle lies in its face
// (`offset` out from the centre), winds outward like the primitive's and is
// not degenerate.
std::map<std::tuple<float, float, float>, float> FaceAreas(const std::vector<Vertex>& mesh,
                                                           float offset) {
  std::map<std::tuple<float, float, float>, float> areas;
  EXPECT_EQ(mesh.size() % 3, 0u);
  for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const Vertex& a = mesh[i];
    const Vec3 n{a.nx, a.ny, a.nz};
    for (std::size_t k = i; k < i + 3; ++k) {
      const Vec3 p = At(mesh[k]);
      EXPECT_NEAR(Dot(p, n), offset, 1e-5f) << "vertex " << k << " off its face";
      EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-5f);
    }
    const Vec3 c = Cross(At(mesh[i + 1]) - At(a), At(mesh[i + 2]) - At(a));
    EXPECT_GT(Dot(c, n), 1e-7f) << "triangle " << i / 3 << " flipped or flat";
    areas[{n.x, n.y, n.z}] += Dot(c, n) / 2;
  }
  return areas;
}

TEST(GridMeshTest, CutsEachFaceWithoutChangingTheSurface) {
  const std::array<int, 3> cuts[] = {{1, 1, 1}, {2, 3, 5}, {8, 1, 15}, {64, 64, 64}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(testing::Message() << c[0] << "x" << c[1] << "x" << c[2]);
    const auto box = GridMesh(Shape::kBox, c);
    EXPECT_EQ(box.size(), 6u * 2 * (c[0] * c[1] + c[1] * c[2] + c[2] * c[0]));
    const auto areas = FaceAreas(box, 0.5f);
    EXPECT_EQ(areas.size(), 6u);
    for (const auto& [normal, area] : areas) EXPECT_NEAR(area, 1.0f, 1e-4f);

    const auto plane = GridMesh(Shape::kPlane, c);
    EXPECT_EQ(plane.size(), 6u * c[0] * c[2]);
    const auto planeAreas = FaceAreas(plane, 0);
    ASSERT_EQ(planeAreas.size(), 1u);
    EXPECT_EQ(planeAreas.begin()->first, std::make_tuple(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(planeAreas.begin()->second, 1.0f, 1e-4f);
  }
  // The uncut grid is the primitive itself, face for face.
  EXPECT_EQ(FaceAreas(GridMesh(Shape::kBox, {1, 1, 1}), 0.5f),
            FaceAreas(PrimitiveMesh(Shape::kBox), 0.5f));
}

// The renderer culls the far side of closed shapes, so every triangle must
// wind outward: the shapes are convex about their centre, so outward is away
// from it; its vertex normals must agree.
TEST(PrimitiveMeshTest, ClosedShapesWindOutwardEverywhere) {
  const std::pair<const char*, std::vector<Vertex>> shapes[] = {
      {"box", PrimitiveMesh(Shape::kBox)},
      {"cylinder", PrimitiveMesh(Shape::kCylinder)},
      {"sphere", PrimitiveMesh(Shape::kSphere)},
      {"cylinder of 12", RoundMesh(Shape::kCylinder, 12)},
      {"cylinder of 16", RoundMesh(Shape::kCylinder, 16)}};
  for (const auto& [name, mesh] : shapes) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.size() % 3, 0u);
    int flipped = 0;
    for (std::size_t i = 0; i < mesh.size(); i += 3) {
      const Vec3 a = At(mesh[i]), b = At(mesh[i + 1]), c = At(mesh[i + 2]);
      const Vec3 face = Cross(b - a, c - a);
      const Vec3 centroid = (a + b + c) * (1.0f / 3);
      const Vec3 normal{mesh[i].nx + mesh[i + 1].nx + mesh[i + 2].nx,
                        mesh[i].ny + mesh[i + 1].ny + mesh[i + 2].ny,
                        mesh[i].nz + mesh[i + 1].nz + mesh[i + 2].nz};
      if (face.Length() < 1e-6f) continue;  // at a sphere's poles: no area
      if (Dot(face, centroid) <= 0 || Dot(face, normal) <= 0) ++flipped;
    }
    EXPECT_EQ(flipped, 0);
  }
}

// A disc faces up like the plane, covers its 24-gon, and is a strip: a fan's
// triangles would all meet at one point.
TEST(PrimitiveMeshTest, DiscIsAStripOfUpwardTrianglesCoveringItsPolygon) {
  const auto disc = PrimitiveMesh(Shape::kDisc);
  const auto areas = FaceAreas(disc, 0);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas.begin()->first, std::make_tuple(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(areas.begin()->second, 0.5f * 24 * 0.25f * std::sin(2 * kPi / 24), 1e-5f);
  std::map<std::tuple<float, float, float>, int> uses;
  for (const Vertex& v : disc) {
    EXPECT_NEAR(std::hypot(v.px, v.pz), 0.5f, 1e-5f);  // corners on the rim only
    ++uses[{v.px, v.py, v.pz}];
  }
  EXPECT_EQ(uses.size(), 24u);
  for (const auto& [at, n] : uses) EXPECT_LE(n, 3);
}

// Small on screen, a round shape goes out with fewer sides, but never so
// few that its outline strays half a pixel from the circle.
TEST(PrimitiveMeshTest, RoundShapesTakeTheFewestSidesThatStayWithinHalfAPixel) {
  const std::pair<float, int> cases[] = {{2, 12},  {14, 12}, {15, 16},
                                         {26, 16}, {27, 24}, {300, 24}};
  for (const auto& [radius, sides] : cases) EXPECT_EQ(RoundSides(radius), sides) << radius;
  for (float r = 0.5f; r < 200; r *= 1.1f) {
    const int n = RoundSides(r);
    if (n < kRoundSides) {
      EXPECT_LE(r * (1 - std::cos(kPi / n)), 0.5f) << r;
    }
  }
  for (int sides : {12, 16}) {
    const auto disc = RoundMesh(Shape::kDisc, sides);
    EXPECT_EQ(disc.size(), 3u * (sides - 2));
    EXPECT_EQ(RoundMesh(Shape::kCylinder, sides).size(), 3u * (2 * sides + 2 * (sides - 2)));
  }
}

// Indexing keeps every triangle as it was, in its order, and shares the
// corners faces have in common.
TEST(PrimitiveMeshTest, IndexedMeshesWalkTheSameTrianglesWithFewerVertices) {
  struct Case {
    const char* name;
    std::vector<Vertex> mesh;
    std::size_t distinct;
  } cases[] = {
      {"box", PrimitiveMesh(Shape::kBox), 24},  // four corners a face: normals differ
      {"plane", PrimitiveMesh(Shape::kPlane), 4},
      {"disc", PrimitiveMesh(Shape::kDisc), 24},
      {"cut plane", GridMesh(Shape::kPlane, {4, 1, 4}), 25},
      {"sphere", PrimitiveMesh(Shape::kSphere), 0},
      {"cylinder", PrimitiveMesh(Shape::kCylinder), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedMesh m = Indexed(c.mesh);
    ASSERT_EQ(m.indices.size(), c.mesh.size());
    for (std::size_t i = 0; i < c.mesh.size(); ++i) {
      ASSERT_LT(m.indices[i], m.vertices.size());
      const Vertex& a = m.vertices[m.indices[i]];
      const Vertex& b = c.mesh[i];
      EXPECT_TRUE(a.px == b.px && a.py == b.py && a.pz == b.pz && a.nx == b.nx && a.ny == b.ny &&
                  a.nz == b.nz)
          << "index " << i;
    }
    if (c.distinct) {
      EXPECT_EQ(m.vertices.size(), c.distinct);
    }
    EXPECT_LT(m.vertices.size(), c.mesh.size());
  }
}

}  // namespace
}  // namespace ps::gl
