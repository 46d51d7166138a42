// The ground's look cut where still paint, pavements and buildings cover it
// for good: no ground left uncovered, none drawn twice, none kept under a
// cover, and nothing taken as a cover that may move or switch off.
#include "scenes/ground_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ground_outline.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "scenes/mesh_object.h"
#include "vehicle/detail_range.h"
#include "vehicle/spin.h"

namespace ps {
namespace {

using Shape = MeshRenderer::Shape;

// Half-axes of a rectangle turned by `degrees`; `size` is meant before the turn. At 90 degrees
// halfX points along z and halfZ along x, so the 20 by 30 building below covers 30 along x and 20
// along z: x from 20 to 50, of which the ground reaches to 35.5.
Footprint Turned(Vec2 centre, Vec2 size, float degrees) {
  const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  return {centre, Vec2{c, -s} * (size.x / 2), Vec2{s, c} * (size.y / 2)};
}

// Comparing dot(d, h) with dot(h, h) asks whether the projection of d on a half-axis is shorter
// than that half-axis, with no square root. The edge itself counts as outside.
bool InFootprint(const Footprint& f, Vec2 p) {
  const Vec2 d = p - f.centre;
  auto dot = [](Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; };
  return std::abs(dot(d, f.halfX)) < dot(f.halfX, f.halfX) &&
         std::abs(dot(d, f.halfZ)) < dot(f.halfZ, f.halfZ);
}

// A Vec2 holds x and z here, so `y` is the z direction. Edges are excluded: a point on the seam of
// two pieces is counted in neither, which is why the sample points have to miss the seams.
int PiecesAt(const std::vector<GroundPiece>& pieces, Vec2 p) {
  int n = 0;
  for (const GroundPiece& g : pieces)
    if (std::abs(p.x - g.centre.x) < g.size.x / 2 && std::abs(p.y - g.centre.y) < g.size.y / 2) ++n;
  return n;
}

TEST(GroundCut, PiecesLeaveNoGroundUncoveredAndNoneUnderACover) {
  const Vec2 centre{5, -10}, size{61, 83};  // not whole cells: the last ones cut short
  const struct {
    const char* name;
    std::vector<Footprint> covers;
  } cases[] = {
      {"nothing over it", {}},
      {"a road along z and a pavement beside it",
       {Turned({0, -10}, {11, 90}, 0), Turned({7.2f, -10}, {3, 96}, 0)}},
      {"a road turned 30 degrees", {Turned({10, 0}, {12, 70}, 30)}},
      {"a building standing half off the ground", {Turned({35, -40}, {20, 30}, 90)}},
      {"roads crossing", {Turned({5, -10}, {12, 83}, 0), Turned({5, -10}, {61, 12}, 0)}},
  };
  for (const auto& c : cases) {
    const auto pieces = UncoveredGround(centre, size, c.covers, 1, 32);
    float area = 0;
    for (const GroundPiece& p : pieces) {
      // 32 is the limit passed above; the bare 61 by 83 ground therefore takes at least 2 by 3
      // pieces. The margin is for float rounding.
      EXPECT_LE(std::max(p.size.x, p.size.y), 32.001f) << c.name;
      EXPECT_GE(p.centre.x - p.size.x / 2, centre.x - size.x / 2 - 1e-3f) << c.name;
      EXPECT_LE(p.centre.y + p.size.y / 2, centre.y + size.y / 2 + 1e-3f) << c.name;
      area += p.size.x * p.size.y;
    }
    // The steps of 0.29 and 0.31 put more than 50,000 points on the ground. Outside the covers a
    // point must lie in exactly one piece; under them it may lie in one or in none, and those in
    // one are counted.
    int underCovers = 0, keptUnderCovers = 0;
    // Points between the cells' edges, all over the ground.
    for (float x = centre.x - size.x / 2 + 0.13f; x < centre.x + size.x / 2; x += 0.29f)
      for (float z = centre.y - size.y / 2 + 0.17f; z < centre.y + size.y / 2; z += 0.31f) {
        bool covered = false;
        for (const Footprint& f : c.covers) covered = covered || InFootprint(f, {x, z});
        const int n = PiecesAt(pieces, {x, z});
        ASSERT_LE(n, 1) << c.name << ": ground drawn twice at " << x << ", " << z;
        if (!covered) {
          ASSERT_EQ(n, 1) << c.name << ": a hole at " << x << ", " << z;
        }
        underCovers += covered;
        keptUnderCovers += covered && n == 1;
      }
    if (c.covers.empty()) {
      // With no cover the pieces' areas must add up to 61 x 83 = 5063.
      EXPECT_NEAR(area, size.x * size.y, 0.5f);
    } else {
      // Only a cell's width along a cover's edges stays under it.
      EXPECT_LT(keptUnderCovers, underCovers / 4) << c.name;
    }
  }
  // 80 by 100 reaches 9.5 and 8.5 past the ground on each side, so nothing is left.
  EXPECT_TRUE(UncoveredGround(centre, size, {Turned(centre, {80, 100}, 0)}, 1, 32).empty());
}

TEST(GroundCut, OnlyStillLooksThatStayOnCutTheGroundsLook) {
  Runtime rt;
  GameObject& root = rt.CreateObject("Level1");
  GameObject& ground = MeshObject(rt, &root,
                                  {.name = "ground",
                                   .position = {0, 0, 0},
                                   .size = {100, 0.02f, 100},
                                   .color = Color::Hex(0x3f6e3a),
                                   .shape = Shape::kPlane});
  ground.transform().SetLocalScale({100, 1, 100});
  ground.AddComponent<BoxCollider>();
  auto plane = [&](const char* name, Vec3 at, Vec2 size, GameObject* parent) -> GameObject& {
    return MeshObject(rt, parent ? parent : &root,
                      {.name = name,
                       .position = at,
                       .size = {size.x, 0.02f, size.y},
                       .color = Color::Hex(0x444444),
                       .shape = Shape::kPlane});
  };
  // Cut: it lies 0.01 over the ground and neither moves nor switches off. The pad and the near
  // mark lie at the same height, so what spares the ground under them is the Spin and the
  // DetailRange.
  plane("road", {-30, 0.01f, 0}, {10, 60}, nullptr);
  MeshObject(rt, &root,
             {.name = "building", .position = {30, 5, 30}, .size = {16, 10, 16}, .color = {}})
      .AddComponent<BoxCollider>();
  plane("spinningPad", {0, 0.01f, 30}, {10, 10}, nullptr).AddComponent<Spin>();
  GameObject& sign = rt.CreateObject("sign", &root);
  auto& range = sign.AddComponent<DetailRange>();
  range.detail = &plane("nearMark", {0, 0.01f, -30}, {10, 10}, &sign);
  plane("raised", {30, 2, -30}, {10, 10}, nullptr);  // a roof, not paint

  CutGroundUnderCovers(rt, root, ground);
  // Just the look is taken away: the object stays with its collider and has an outline. With the
  // renderer still on, the ground would be drawn under its covers after all.
  ASSERT_FALSE(ground.GetComponent<MeshRenderer>()->enabled());
  EXPECT_NE(ground.GetComponent<GroundOutline>(), nullptr);
  EXPECT_NE(ground.GetComponent<BoxCollider>(), nullptr);
  std::vector<GroundPiece> pieces;
  for (GameObject* c : root.children())
    if (c->name() == "groundPiece") {
      // The pieces hang on the level's root, and their x and z scale is their size, as with the
      // ground.
      const Transform& t = c->transform();
      EXPECT_EQ(c->GetComponent<MeshRenderer>()->color, Color::Hex(0x3f6e3a));
      pieces.push_back(
          {{t.localPosition().x, t.localPosition().z}, {t.localScale().x, t.localScale().z}});
    }
  const struct {
    const char* what;
    Vec2 at;
    int pieces;
  } expect[] = {
      {"under the road", {-30, 0}, 0},  {"under the building", {30, 30}, 0},
      {"under what turns", {0, 30}, 1}, {"under what a distance switch hides", {0, -30}, 1},
      {"under a roof", {30, -30}, 1},   {"open ground", {0, 0}, 1},
  };
  for (const auto& e : expect) EXPECT_EQ(PiecesAt(pieces, e.at), e.pieces) << e.what;
}

TEST(GroundCut, AGroundWithNothingOverItKeepsItsLook) {
  Runtime rt;
  GameObject& root = rt.CreateObject("Level1");
  GameObject& ground = MeshObject(
      rt, &root,
      {.name = "ground", .position = {}, .size = {50, 0.02f, 50}, .shape = Shape::kPlane});
  ground.transform().SetLocalScale({50, 1, 50});
  CutGroundUnderCovers(rt, root, ground);
  // No pieces are made when nothing is cut: the ground stays the root's single child and is drawn
  // by its own renderer.
  EXPECT_TRUE(ground.GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(root.children().size(), 1u);
}

}  // namespace
}  // namespace ps
