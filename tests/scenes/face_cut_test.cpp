// A face boxes stand on is cut round them: what is left is drawn as planes
// of its colour, exactly the face less the covers, and faces little or not
// squarely covered stay whole.
#include "scenes/face_cut.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps {
namespace {

BakedPiece Box(Vec3 centre, Vec3 size, Color c = Color::White()) {
  BakedPiece p;
  p.origin = centre;
  p.x = {size.x, 0, 0};
  p.y = {0, size.y, 0};
  p.z = {0, 0, size.z};
  p.color = c;
  return p;
}

TEST(FaceCut, WhatCoversLeaveOfAFaceIsDrawnAsPlanesOfItsColour) {
  const Color red = Color::Hex(0xff0000);
  BakedPiece turned = Box({0, 1.5f, 0}, {3, 1, 4});  // the cabin turned 45 degrees about y
  turned.x = {2.1213f, 0, 2.1213f};
  turned.z = {-2.8284f, 0, 2.8284f};
  const struct Case {
    const char* name;
    std::vector<BakedPiece> covers;
    bool cut;
    float leftArea;  // of the body's 4 x 8 top
    int planes;
  } cases[] = {
      {"a cabin standing on it: front, back and both sides left",
       {Box({0, 1.5f, 0}, {3, 1, 4})},
       true,
       32 - 12,
       4},
      {"sunk a little into it, the same", {Box({0, 1.4f, 0}, {3, 1, 4})}, true, 32 - 12, 4},
      {"across its whole width: front and back", {Box({0, 1.5f, 1}, {4, 1, 3})}, true, 20, 2},
      {"two covers meeting over all of it",
       {Box({0, 1.5f, 2}, {4, 1, 4}), Box({0, 1.5f, -2}, {4, 1, 4})},
       true,
       0,
       0},
      {"overlapping covers counted once",
       {Box({0, 1.5f, 0.5f}, {3, 1, 3}), Box({0, 1.5f, -0.5f}, {3, 1, 3})},
       true,
       32 - 12,
       4},
      {"less than a quarter covered", {Box({0, 1.5f, 0}, {2, 1, 2})}, false, 32, 0},
      {"not square to it", {turned}, false, 32, 0},
      {"level with it, not over it", {Box({0, 0.5f, 0}, {2, 1, 4})}, false, 32, 0},
  };
  for (const Case& c : cases) {
    std::vector<BakedPiece> pieces{Box({0, 0.5f, 0}, {4, 1, 8}, red)};
    pieces.insert(pieces.end(), c.covers.begin(), c.covers.end());
    const std::size_t before = pieces.size();
    CutCoveredFaces(pieces);
    const std::uint8_t top = FaceBit({0, 1, 0});
    EXPECT_EQ(!(pieces[0].faces & top), c.cut) << c.name;
    ASSERT_EQ(static_cast<int>(pieces.size() - before), c.planes) << c.name;
    float area = 0;
    for (std::size_t i = before; i < pieces.size(); ++i) {
      const BakedPiece& p = pieces[i];
      EXPECT_EQ(p.shape, MeshRenderer::Shape::kPlane) << c.name;
      EXPECT_EQ(p.color.r, red.r) << c.name;
      EXPECT_NEAR(p.origin.y, 1, 1e-5f) << c.name << ": on the face";
      EXPECT_GT(p.y.y, 0) << c.name << ": facing out of it";
      area += Cross(p.x, p.z).Length();
      // None over a cover: its middle is outside every one.
      for (const BakedPiece& cover : c.covers)
        EXPECT_FALSE(std::abs(p.origin.x - cover.origin.x) < cover.x.Length() / 2 &&
                     std::abs(p.origin.z - cover.origin.z) < cover.z.Length() / 2)
            << c.name << ": plane " << i << " under a cover";
    }
    EXPECT_NEAR(c.cut ? area : 32.0f, c.leftArea, 1e-3f) << c.name;
    // A cover standing alone keeps its faces but for the one on the face.
    for (std::size_t i = 1; i < before && c.cut && c.covers.size() == 1; ++i)
      EXPECT_EQ(pieces[i].faces | FaceBit({0, -1, 0}), BakedPiece::kAllFaces) << c.name;
  }
}

}  // namespace
}  // namespace ps
