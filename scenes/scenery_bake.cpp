#include "scenes/scenery_bake.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/baked_mesh.h"
#include "core/game_object.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "scenes/face_cut.h"
#include "scenes/hidden_faces.h"
#include "scenes/still_scenery.h"
#include "vehicle/detail_range.h"

namespace ps {
namespace {

using Shape = MeshRenderer::Shape;

// Patches of ground a merged mesh covers: small enough for the view to
// leave most of a street's out, and for detail to come and go near where
// each piece stands; the near-only ones smaller, as the distance that
// switches them is taken from the patch's middle.
constexpr float kPatch = 32, kDetailPatch = 16;
// Fog is worked out per vertex: a longer piece keeps its own object, which
// the renderer cuts into cells (see docs/RENDERING.md).
constexpr float kLongest = 32;

bool Bakeable(const MeshRenderer& m, const GameObject& root, bool evenIfOff) {
  if (m.destroyed() || (!m.enabled() && !evenIfOff)) return false;
  if (m.shape != Shape::kBox && m.shape != Shape::kPlane) return false;
  if (m.color.a < 0.999f) return false;
  if (!StillUpTo(m.gameObject(), root)) return false;
  const BakedPiece p = PieceOf(m.gameObject(), root, m);
  const float longest =
      std::max({p.x.Length(), m.shape == Shape::kPlane ? 0 : p.y.Length(), p.z.Length()});
  return longest <= kLongest;
}

void DetailRanges(GameObject& o, std::vector<DetailRange*>& out) {
  if (auto* d = o.GetComponent<DetailRange>()) out.push_back(d);
  for (GameObject* c : o.children()) DetailRanges(*c, out);
}

// Which merged mesh a piece joins: its patch and when it is drawn.
struct Bucket {
  int x = 0, z = 0;
  float nearOnly = 0, farOnly = 0;
  auto operator<=>(const Bucket&) const = default;
};

Bucket BucketAt(Vec3 at, float nearOnly, float farOnly) {
  const float patch = nearOnly > 0 || farOnly > 0 ? kDetailPatch : kPatch;
  return {static_cast<int>(std::floor(at.x / patch)), static_cast<int>(std::floor(at.z / patch)),
          nearOnly, farOnly};
}

// Destroys `o` once the merge has left nothing on it or under it; an
// object that never held anything (a marker others point at) stays.
bool Prune(Runtime& rt, GameObject& o) {
  if (o.components().empty() && o.children().empty()) return false;
  bool empty = true;
  for (GameObject* c : o.children()) empty = Prune(rt, *c) && empty;
  for (const auto& c : o.components()) empty = empty && c->destroyed();
  if (empty) rt.Destroy(o);
  return empty;
}

struct Gathered {
  BakedGeometry geometry;
  Vec3 sum{};
  int owners = 0;
};

}  // namespace

void BakeScenery(Runtime& rt, GameObject& root) {
  std::map<Bucket, Gathered> buckets;
  std::set<const MeshRenderer*> taken;
  auto take = [&](MeshRenderer& m, const Bucket& b) {
    Gathered& g = buckets[b];
    g.geometry.pieces.push_back(PieceOf(m.gameObject(), root, m));
    taken.insert(&m);
  };
  auto owner = [&](const Bucket& b, Vec3 at) {
    buckets[b].sum = buckets[b].sum + at;
    buckets[b].owners++;
  };

  // A detail switch goes over whole: its detail near, its stand-in far,
  // both in the patch of the object it measures from, so they trade places
  // at one distance. One piece that must stay an object keeps it all so.
  std::vector<MeshRenderer*> all;
  MeshesUnder(root, all);
  std::vector<DetailRange*> ranges;
  DetailRanges(root, ranges);
  std::set<const MeshRenderer*> held;  // under a switch that stays
  for (DetailRange* d : ranges) {
    std::vector<MeshRenderer*> detail;
    if (d->detail) MeshesUnder(*d->detail, detail);
    bool whole = d->detail && StillUpTo(d->gameObject(), root);
    for (MeshRenderer* m : detail) whole = whole && Bakeable(*m, root, false);
    if (d->standIn) whole = whole && Bakeable(*d->standIn, root, true);
    if (!whole) {
      held.insert(detail.begin(), detail.end());
      if (d->standIn) held.insert(d->standIn);
      continue;
    }
    const Vec3 from = InRoot(d->gameObject(), root, {});
    const Bucket nearB = BucketAt(from, d->range, 0);
    for (MeshRenderer* m : detail) take(*m, nearB);
    owner(nearB, from);
    if (d->standIn) {
      const Bucket farB = BucketAt(from, 0, d->range);
      take(*d->standIn, farB);
      owner(farB, from);
    }
    d->detail = nullptr;
    d->standIn = nullptr;
    d->SetEnabled(false);
  }

  for (MeshRenderer* m : all) {
    if (taken.contains(m) || held.contains(m) || !Bakeable(*m, root, false)) continue;
    const Vec3 where = PieceOf(m->gameObject(), root, *m).origin;
    const Bucket b = BucketAt(where, 0, 0);
    take(*m, b);
    owner(b, where);
  }

  for (auto& [b, g] : buckets) {
    GameObject& o = rt.CreateObject("bakedScenery", &root);
    auto& mesh = o.AddComponent<BakedMesh>();
    g.geometry.centre = g.owners > 0 ? g.sum / static_cast<float>(g.owners) : Vec3{};
    DropHiddenFaces(g.geometry.pieces);
    CutCoveredFaces(g.geometry.pieces);
    mesh.geometry = std::make_shared<const BakedGeometry>(std::move(g.geometry));
    mesh.nearOnly = b.nearOnly;
    mesh.farOnly = b.farOnly;
  }
  // What was merged goes, and objects left with nothing: each frame then
  // walks fewer objects and meshes. Colliders and triggers stay.
  for (MeshRenderer* m : all)
    if (taken.contains(m)) rt.Destroy(*m);
  for (DetailRange* d : ranges)
    if (!d->detail && !d->enabled()) rt.Destroy(*d);
  for (GameObject* c : root.children()) Prune(rt, *c);
}

}  // namespace ps
