// Faces one box of a merge hides in another are left out, and no face that
// can show is.
#include "scenes/hidden_faces.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps {
namespace {

// The axes are whole edge vectors through the centre, not half extents, so a box at y 0.5 with
// height 1 spans y 0 to 1.
BakedPiece Box(Vec3 centre, Vec3 size) {
  BakedPiece p;
  p.origin = centre;
  p.x = {size.x, 0, 0};
  p.y = {0, size.y, 0};
  p.z = {0, 0, size.z};
  return p;
}

// One bit per face, the positive and then the negative side of each axis; a cleared bit means the
// face was dropped.
constexpr std::uint8_t kPx = 1, kNx = 2, kPy = 4, kNy = 8, kPz = 16, kNz = 32;
constexpr std::uint8_t kAll = BakedPiece::kAllFaces;

TEST(HiddenFaces, FacesInsideAnotherBoxGoAndFacesThatCanShowStay) {
  // The turned cube fills the same space as an unturned one, but its x and z edges have no
  // diagonal part, so extents can't be read from x.x or z.z.
  BakedPiece turned = Box({0, 0, 0}, {4, 4, 4});  // a big box a quarter turned about y
  turned.x = {0, 0, -4};
  turned.z = {4, 0, 0};
  BakedPiece sheared = Box({0, 0, 0}, {4, 2, 4});  // leaning: x from y / 2 - 2 to y / 2 + 2
  // At y -0.9 the lean ends at x 1.55, short of the third piece's 1.65, so that piece keeps its
  // underside; at y -0.5 it ends at 1.75 and covers the top.
  sheared.y = {1, 2, 0};
  // As a box this would span y 0.99 to 1.01 and swallow the top at y 1 below it; only its shape
  // prevents that.
  BakedPiece plane = Box({0, 1.0f, 0}, {1, 0.02f, 1});
  plane.shape = MeshRenderer::Shape::kPlane;
  const struct Case {
    const char* name;
    std::vector<BakedPiece> pieces;
    std::vector<std::uint8_t> faces;  // what each piece keeps
  } cases[] = {
      {"a cabin on the body: its floor goes, the body's top stays",
       {Box({0, 0.5f, 0}, {2, 1, 4}), Box({0, 1.5f, 0}, {1.6f, 1, 2})},
       {kAll, kAll & ~kNy}},
      {"a roof over the cabin's top: the roof's wider underside stays",
       {Box({0, 1, 0}, {1.6f, 1, 2}), Box({0, 1.5f, 0}, {1.7f, 0.05f, 2.1f})},
       {kAll & ~kPy, kAll}},
      {"a box wholly inside another",
       {Box({0, 0, 0}, {4, 4, 4}), Box({0, 1, 0}, {1, 1, 1})},
       {kAll, 0}},
      {"flush tops: which shows is left as it was",
       {Box({0, 0, 0}, {4, 2, 4}), Box({0, 0.5f, 0}, {1, 1, 1})},
       {kAll, kPy}},
      {"side by side, face to face: both touching faces go",
       {Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {1, 1, 1})},
       {kAll & ~kPx, kAll & ~kNx}},
      {"a face half covered stays",
       {Box({0, 0, 0}, {1, 1, 1}), Box({0.75f, 0.25f, 0}, {0.5f, 0.5f, 1})},
       {kAll, kAll & ~kNx}},
      {"a turned hider", {turned, Box({0, 0, 0}, {1, 1, 1})}, {kAll, 0}},
      {"a leaning hider, and a box reaching past its lean (inside its square bounds)",
       {sheared, Box({0.6f, 0.5f, 0}, {1, 0.4f, 1}), Box({1.4f, -0.7f, 0}, {0.5f, 0.4f, 1})},
       {kAll, 0, kAll & ~kNx & ~kPy}},
      {"a plane hides nothing and keeps its face",
       {Box({0, 0.5f, 0}, {1, 1, 1}), plane},
       {kAll, kAll}},
  };
  for (const Case& c : cases) {
    // The pass clears bits in place, so it works on a copy of the const case.
    std::vector<BakedPiece> pieces = c.pieces;
    DropHiddenFaces(pieces);
    for (std::size_t i = 0; i < pieces.size(); ++i)
      EXPECT_EQ(int{pieces[i].faces}, int{c.faces[i]}) << c.name << ", piece " << i;
  }
}

}  // namespace
}  // namespace ps
