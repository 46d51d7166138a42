#include "scenes/ground_cut.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/game_object.h"
#include "core/ground_outline.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "scenes/still_scenery.h"
#include "vehicle/detail_range.h"

namespace ps {
namespace {

using Shape = MeshRenderer::Shape;

// Cells of a metre: a road's edge leaves at most that much ground under it.
constexpr float kCell = 1;
// The merge takes pieces up to this long (fog is worked out per vertex).
constexpr float kLongestPiece = 32;
// Paint lies a few millimetres over the ground, the highest (a bay's) 2 cm.
constexpr float kPaintTop = 0.05f;
// A corner on a cover's edge counts as inside it.
constexpr float kSlack = 1e-4f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

bool Inside(const Footprint& f, Vec2 p) {
  const Vec2 d = p - f.centre;
  // The half-extents are the sides' directions scaled by half their length.
  const float x2 = Dot(f.halfX, f.halfX), z2 = Dot(f.halfZ, f.halfZ);
  return std::abs(Dot(d, f.halfX)) <= x2 + kSlack * std::sqrt(x2) &&
         std::abs(Dot(d, f.halfZ)) <= z2 + kSlack * std::sqrt(z2);
}

void Collect(GameObject& o, std::vector<MeshRenderer*>& meshes, std::vector<DetailRange*>& ranges) {
  if (auto* m = o.GetComponent<MeshRenderer>()) meshes.push_back(m);
  if (auto* d = o.GetComponent<DetailRange>()) ranges.push_back(d);
  for (GameObject* c : o.children()) Collect(*c, meshes, ranges);
}

void Subtree(const GameObject& o, std::set<const GameObject*>& out) {
  out.insert(&o);
  for (const GameObject* c : o.children()) Subtree(*c, out);
}

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// The rectangle `m` hides from above for good, if it does: a plane lying
// flat just over the ground, or a box standing on it.
bool CoverOf(const MeshRenderer& m, const GameObject& root, Footprint* out) {
  const GameObject& o = m.gameObject();
  const Vec3 origin = InRoot(o, root, {});
  const Vec3 x = InRoot(o, root, {0.5f, 0, 0}) - origin, y = InRoot(o, root, {0, 0.5f, 0}) - origin,
             z = InRoot(o, root, {0, 0, 0.5f}) - origin;
  // Upright: its sides level, its height straight up.
  if (std::abs(x.y) > 1e-4f || std::abs(z.y) > 1e-4f || std::abs(y.x) > 1e-4f ||
      std::abs(y.z) > 1e-4f)
    return false;
  if (m.shape == Shape::kPlane) {
    if (y.y <= 0 || origin.y <= 0 || origin.y > kPaintTop) return false;
  } else if (m.shape == Shape::kBox) {
    const float bottom = origin.y - std::abs(y.y), top = origin.y + std::abs(y.y);
    if (bottom > 0 || top <= 0) return false;
  } else {
    return false;
  }
  *out = {Flat(origin), Flat(x), Flat(z)};
  return true;
}

}  // namespace

std::vector<GroundPiece> UncoveredGround(Vec2 centre, Vec2 size,
                                         const std::vector<Footprint>& covers, float cell,
                                         float longest) {
  const int nx = std::max(1, static_cast<int>(std::ceil(size.x / cell - 1e-4f)));
  const int nz = std::max(1, static_cast<int>(std::ceil(size.y / cell - 1e-4f)));
  const Vec2 lo = centre - size * 0.5f;
  // Cell edges, the last cut to the ground's own.
  auto edgeX = [&](int i) { return i >= nx ? lo.x + size.x : lo.x + cell * static_cast<float>(i); };
  auto edgeZ = [&](int j) { return j >= nz ? lo.y + size.y : lo.y + cell * static_cast<float>(j); };
  std::vector<char> covered(static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz), 0);
  auto at = [&](int i, int j) -> char& {
    return covered[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) +
                   static_cast<std::size_t>(i)];
  };
  for (const Footprint& f : covers) {
    const float reachX = std::abs(f.halfX.x) + std::abs(f.halfZ.x);
    const float reachZ = std::abs(f.halfX.y) + std::abs(f.halfZ.y);
    const int i0 = std::max(0, static_cast<int>(std::floor((f.centre.x - reachX - lo.x) / cell)));
    const int i1 =
        std::min(nx - 1, static_cast<int>(std::floor((f.centre.x + reachX - lo.x) / cell)));
    const int j0 = std::max(0, static_cast<int>(std::floor((f.centre.y - reachZ - lo.y) / cell)));
    const int j1 =
        std::min(nz - 1, static_cast<int>(std::floor((f.centre.y + reachZ - lo.y) / cell)));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        if (at(i, j)) continue;
        // A rectangle is convex: its four corners inside, it is all inside.
        const float x0 = edgeX(i), x1 = edgeX(i + 1), z0 = edgeZ(j), z1 = edgeZ(j + 1);
        if (Inside(f, {x0, z0}) && Inside(f, {x1, z0}) && Inside(f, {x0, z1}) &&
            Inside(f, {x1, z1}))
          at(i, j) = 1;
      }
  }
  // Greedy rectangles of open cells: as wide as they go along x, then as
  // deep as every cell of that width stays open, each side at most `longest`.
  const int most = std::max(1, static_cast<int>(longest / cell));
  std::vector<GroundPiece> pieces;
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      if (at(i, j)) continue;
      int w = 1;
      while (i + w < nx && w < most && !at(i + w, j)) ++w;
      int d = 1;
      while (j + d < nz && d < most &&
             std::none_of(&at(i, j + d), &at(i, j + d) + w, [](char c) { return c != 0; }))
        ++d;
      for (int jj = j; jj < j + d; ++jj) std::fill(&at(i, jj), &at(i, jj) + w, 1);
      const float x0 = edgeX(i), x1 = edgeX(i + w), z0 = edgeZ(j), z1 = edgeZ(j + d);
      pieces.push_back({{(x0 + x1) / 2, (z0 + z1) / 2}, {x1 - x0, z1 - z0}});
    }
  return pieces;
}

void CutGroundUnderCovers(Runtime& rt, GameObject& root, GameObject& ground) {
  auto* look = ground.GetComponent<MeshRenderer>();
  const Transform& t = ground.transform();
  const Quat r = t.localRotation();
  if (!look || !look->enabled() || look->shape != Shape::kPlane || ground.parent() != &root ||
      std::abs(r.w) < 0.99999f || look->color.a < 0.999f)
    return;
  std::vector<MeshRenderer*> meshes;
  std::vector<DetailRange*> ranges;
  Collect(root, meshes, ranges);
  // What a distance switch turns on and off covers only part of the time.
  std::set<const GameObject*> switched;
  std::set<const MeshRenderer*> standIns;
  for (const DetailRange* d : ranges) {
    if (d->detail) Subtree(*d->detail, switched);
    if (d->standIn) standIns.insert(d->standIn);
  }
  std::vector<Footprint> covers;
  for (const MeshRenderer* m : meshes) {
    if (m == look || !m->enabled() || m->destroyed() || m->color.a < 0.999f) continue;
    if (standIns.contains(m) || switched.contains(&m->gameObject())) continue;
    if (!StillUpTo(m->gameObject(), root)) continue;
    Footprint f;
    if (CoverOf(*m, root, &f)) covers.push_back(f);
  }
  if (covers.empty()) return;
  const Vec3 at = t.localPosition(), scale = t.localScale();
  const std::vector<GroundPiece> pieces =
      UncoveredGround({at.x, at.z}, {scale.x, scale.z}, covers, kCell, kLongestPiece);
  for (const GroundPiece& p : pieces) {
    GameObject& o = rt.CreateObject("groundPiece", &root);
    o.transform().SetLocalPosition({p.centre.x, at.y, p.centre.y});
    o.transform().SetLocalScale({p.size.x, 1, p.size.y});
    auto& m = o.AddComponent<MeshRenderer>();
    m.shape = Shape::kPlane;
    m.color = look->color;
  }
  look->SetEnabled(false);
  ground.AddComponent<GroundOutline>();
}

}  // namespace ps
