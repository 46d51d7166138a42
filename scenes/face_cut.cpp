#include "scenes/face_cut.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "scenes/piece_bounds.h"

namespace ps {
namespace {

constexpr float kOut = kJustOutside;
constexpr float kParallel = 1e-4f;  // unit axes this near count as parallel
constexpr float kLeastCover = 0.25f;
constexpr float kPlaneThickness = 0.02f;  // keeps a plane's box near it

// A part of a face in its own shares of its two axes, -0.5 to 0.5.
struct Rect {
  float a0, a1, b0, b1;
};

bool Square(const BakedPiece& p) {
  const Vec3 axes[] = {p.x, p.y, p.z};
  for (int i = 0; i < 3; ++i) {
    const Vec3 a = axes[i], b = axes[(i + 1) % 3];
    if (a.Length() < 1e-6f || std::abs(Dot(a, b)) > kParallel * a.Length() * b.Length())
      return false;
  }
  return true;
}

// Where `b` reaches along unit direction `d` from `from`, when one of its
// axes lies along `d`.
std::optional<std::pair<float, float>> Along(const BakedPiece& b, Vec3 from, Vec3 d) {
  const float middle = Dot(b.origin - from, d);
  for (Vec3 axis : {b.x, b.y, b.z}) {
    const float length = axis.Length();
    if (length > 1e-6f && Cross(axis * (1 / length), d).Length() < kParallel)
      return std::pair{middle - length / 2, middle + length / 2};
  }
  return std::nullopt;
}

// What `covers` leave of the face: its grid on every cover's edges, the
// cells no cover holds, run together along a and then rows of equal runs
// along b. Empty `left` and false when less than a quarter is covered.
bool Leftover(const std::vector<Rect>& covers, std::vector<Rect>& left) {
  std::vector<float> as{-0.5f, 0.5f}, bs{-0.5f, 0.5f};
  for (const Rect& r : covers) {
    as.insert(as.end(), {r.a0, r.a1});
    bs.insert(bs.end(), {r.b0, r.b1});
  }
  for (auto* edges : {&as, &bs}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  auto covered = [&](std::size_t ia, std::size_t ib) {
    const float a = (as[ia] + as[ia + 1]) / 2, b = (bs[ib] + bs[ib + 1]) / 2;
    for (const Rect& r : covers)
      if (a > r.a0 && a < r.a1 && b > r.b0 && b < r.b1) return true;
    return false;
  };
  float coveredArea = 0;
  std::vector<Rect> open;  // runs reaching the row below
  left.clear();
  for (std::size_t ib = 0; ib + 1 < bs.size(); ++ib) {
    std::vector<Rect> row;
    for (std::size_t ia = 0; ia + 1 < as.size();) {
      if (covered(ia, ib)) {
        coveredArea += (as[ia + 1] - as[ia]) * (bs[ib + 1] - bs[ib]);
        ++ia;
        continue;
      }
      std::size_t end = ia + 1;
      while (end + 1 < as.size() && !covered(end, ib)) ++end;
      row.push_back({as[ia], as[end], bs[ib], bs[ib + 1]});
      ia = end;
    }
    std::vector<Rect> next;
    for (Rect r : row) {
      auto same = std::find_if(open.begin(), open.end(), [&](const Rect& o) {
        return o.a0 == r.a0 && o.a1 == r.a1 && o.b1 == r.b0;
      });
      if (same != open.end()) {
        r.b0 = same->b0;
        open.erase(same);
      }
      next.push_back(r);
    }
    left.insert(left.end(), open.begin(), open.end());  // runs that end here
    open = std::move(next);
  }
  left.insert(left.end(), open.begin(), open.end());
  if (coveredArea < kLeastCover) {
    left.clear();
    return false;
  }
  return true;
}

}  // namespace

void CutCoveredFaces(std::vector<BakedPiece>& pieces) {
  const std::size_t count = pieces.size();  // the planes added are left whole
  std::vector<PieceBounds> bounds;
  bounds.reserve(count);
  for (const BakedPiece& p : pieces) bounds.push_back(PieceBounds::Of(p, kOut));
  std::vector<std::size_t> near;
  std::vector<Rect> covers, left;
  for (std::size_t i = 0; i < count; ++i) {
    if (pieces[i].shape != MeshRenderer::Shape::kBox || !Square(pieces[i])) continue;
    near.clear();
    for (std::size_t j = 0; j < count; ++j)
      if (j != i && pieces[j].shape == MeshRenderer::Shape::kBox && bounds[i].Meets(bounds[j]))
        near.push_back(j);
    if (near.empty()) continue;
    for (int face = 0; face < 6; ++face) {
      const BakedPiece a = pieces[i];  // a copy: planes are added as it goes
      const auto bit = static_cast<std::uint8_t>(1u << face);
      if (!(a.faces & bit)) continue;
      const Vec3 axes[] = {a.x, a.y, a.z};
      const int axis = face / 2;
      const float sign = face % 2 ? -1.0f : 1.0f;
      const Vec3 out = axes[axis] * (sign / axes[axis].Length());
      const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      const float lu = u.Length(), lv = v.Length();
      const Vec3 centre = a.origin + axes[axis] * (sign * 0.5f);
      covers.clear();
      for (std::size_t j : near) {
        const auto across = Along(pieces[j], centre, out);
        if (!across || across->first > kOut || across->second < kOut) continue;
        const auto au = Along(pieces[j], centre, u * (1 / lu));
        const auto av = Along(pieces[j], centre, v * (1 / lv));
        if (!au || !av) continue;
        const Rect r{std::max(au->first / lu, -0.5f), std::min(au->second / lu, 0.5f),
                     std::max(av->first / lv, -0.5f), std::min(av->second / lv, 0.5f)};
        if (r.a1 > r.a0 && r.b1 > r.b0) covers.push_back(r);
      }
      if (covers.empty() || !Leftover(covers, left)) continue;
      pieces[i].faces = static_cast<std::uint8_t>(pieces[i].faces & ~bit);
      for (const Rect& r : left) {
        // The unit plane lies in its x and z facing +y: x along u, z along v.
        BakedPiece p;
        p.shape = MeshRenderer::Shape::kPlane;
        p.color = a.color;
        p.x = u * (r.a1 - r.a0);
        p.y = out * kPlaneThickness;
        p.z = v * (r.b1 - r.b0);
        p.origin = centre + u * ((r.a0 + r.a1) / 2) + v * ((r.b0 + r.b1) / 2);
        pieces.push_back(p);
      }
    }
  }
}

}  // namespace ps
