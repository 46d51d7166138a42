// A merged geometry's mesh: pieces placed and turned, and only the faces
// each piece draws, with no vertices left over from the faces left out.
#include "platform/render/baked_vertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace ps::gl {
namespace {

Vec3 NormalOf(const BakedVertex& v) { return {v.nx, v.ny, v.nz}; }

TEST(BakedVertices, OnlyTheFacesAPieceDrawsArePlacedTurnedAndWoundOutward) {
  BakedGeometry g;
  // A 2 x 1 x 4 box turned a quarter about y (its +z now along +x), drawing
  // its top and its -z face only; a plane drawing its one face.
  BakedPiece box;
  box.x = {0, 0, -2};
  box.y = {0, 1, 0};
  box.z = {4, 0, 0};
  box.origin = {10, 0.5f, 0};
  box.color = Color::Hex(0xff0000);
  box.faces = FaceBit({0, 1, 0}) | FaceBit({0, 0, -1});
  BakedPiece plane;
  plane.shape = MeshRenderer::Shape::kPlane;
  plane.origin = {0, 2, 0};
  g.pieces = {box, plane};

  const BakedVertices m = PlaceGeometry(g);
  ASSERT_EQ(m.indices.size(), 3u * 2 * 3);  // two faces of the box, the plane
  EXPECT_EQ(m.vertices.size(), 4u * 3);     // no corner of a face left out
  std::set<std::tuple<int, int, int>> normals;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const BakedVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                      &c = m.vertices[m.indices[i + 2]];
    const Vec3 n = NormalOf(a);
    const Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
    EXPECT_GT(Dot(Cross(pb - pa, pc - pa), n), 0) << "triangle " << i / 3 << " wound inward";
    normals.insert({static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)),
                    static_cast<int>(std::lround(n.z))});
    if (i < 12) {
      // The box's -z face now looks along -x, at x = 10 - 2.
      if (n.x < -0.5f) {
        EXPECT_NEAR(pa.x, 8, 1e-5f);
      }
      if (n.y > 0.5f) {
        EXPECT_NEAR(pa.y, 1, 1e-5f);
      }
      EXPECT_EQ(a.r, 1.0f);
    }
  }
  EXPECT_EQ(normals, (std::set<std::tuple<int, int, int>>{{-1, 0, 0}, {0, 1, 0}}));
}

}  // namespace
}  // namespace ps::gl
