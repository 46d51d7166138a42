#include "scenes/hidden_faces.h"

#include <cmath>

#include "scenes/piece_bounds.h"

namespace ps {
namespace {

constexpr float kOut = kJustOutside;
constexpr float kSlack = 1e-4f;  // of the hiding box's unit size

// `p` inside box `b`, whose axes need not be square to each other.
bool Inside(const BakedPiece& b, Vec3 p) {
  const float det = Dot(b.x, Cross(b.y, b.z));
  if (std::abs(det) < 1e-9f) return false;  // a flat box hides nothing
  const Vec3 d = p - b.origin;
  const float u = Dot(d, Cross(b.y, b.z)) / det;
  const float v = Dot(b.x, Cross(d, b.z)) / det;
  const float w = Dot(b.x, Cross(b.y, d)) / det;
  const float limit = 0.5f + kSlack;
  return std::abs(u) <= limit && std::abs(v) <= limit && std::abs(w) <= limit;
}

}  // namespace

void DropHiddenFaces(std::vector<BakedPiece>& pieces) {
  // A margin for the corners tried just outside a face.
  std::vector<PieceBounds> bounds;
  bounds.reserve(pieces.size());
  for (const BakedPiece& p : pieces) bounds.push_back(PieceBounds::Of(p, kOut));
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    BakedPiece& a = pieces[i];
    if (a.shape != MeshRenderer::Shape::kBox) continue;
    near.clear();
    for (std::size_t j = 0; j < pieces.size(); ++j)
      if (j != i && pieces[j].shape == MeshRenderer::Shape::kBox && bounds[i].Meets(bounds[j]))
        near.push_back(j);
    if (near.empty()) continue;
    const Vec3 axes[] = {a.x, a.y, a.z};
    for (int face = 0; face < 6; ++face) {
      const auto bit = static_cast<std::uint8_t>(1u << face);
      if (!(a.faces & bit)) continue;
      const int axis = face / 2;
      const float sign = face % 2 ? -1.0f : 1.0f;
      const Vec3 normal = axes[axis];
      const float length = normal.Length();
      if (length < 1e-9f) continue;
      // The face's corners, just outside it.
      const Vec3 centre = a.origin + normal * (sign * (0.5f + kOut / length));
      const Vec3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
      const Vec3 corners[] = {centre + u + v, centre + u - v, centre - u + v, centre - u - v};
      for (std::size_t j : near) {
        const BakedPiece& b = pieces[j];
        bool hidden = true;
        for (Vec3 c : corners) hidden = hidden && Inside(b, c);
        if (hidden) {
          a.faces = static_cast<std::uint8_t>(a.faces & ~bit);
          break;
        }
      }
    }
  }
}

}  // namespace ps
