// A vehicle's model merged into one mesh: it looks the same from every side
// as its parts did, and its lamps stay parts the lights can change.
#include "scenes/model_bake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "core/baked_mesh.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"
#include "scenes/still_scenery.h"
#include "scenes/vehicle_builder.h"
#include "scenes/vehicle_catalog.h"
#include "scenes/vehicle_model.h"
#include "tests/support/catalog_vehicles.h"
#include "vehicle/vehicle_lights.h"

namespace ps {
namespace {

// Planes drawn as objects show both sides; merged, a mark shows its front
// only, as in the scenery's merge. Behind a mark is the face it lies on, so
// its back shows only edge-on, through the centimetre between them: those
// rays are not compared.
struct Look {
  BakedPiece piece;
  bool twoSided;
};

// Where a ray first meets `p`'s drawn surface seen from the ray's side;
// `*back` set when that is a plane's back.
std::optional<float> Meet(const Look& look, Vec3 from, Vec3 dir, bool* back = nullptr) {
  const BakedPiece& p = look.piece;
  const float det = Dot(p.x, Cross(p.y, p.z));
  auto unit = [&](Vec3 v) {
    return Vec3{Dot(v, Cross(p.y, p.z)) / det, Dot(p.x, Cross(v, p.z)) / det,
                Dot(p.x, Cross(p.y, v)) / det};
  };
  const Vec3 o = unit(from - p.origin), d = unit(dir);
  if (p.shape == MeshRenderer::Shape::kPlane) {
    if (std::abs(d.y) < 1e-9f || (!look.twoSided && o.y <= 0)) return std::nullopt;
    const float t = -o.y / d.y;
    const Vec3 at = o + d * t;
    if (t <= 0 || std::abs(at.x) > 0.5f || std::abs(at.z) > 0.5f) return std::nullopt;
    if (back) *back = o.y <= 0;
    return t;
  }
  // The box's slabs: the ray enters through the face of the last slab it
  // enters, which faces it.
  const float os[] = {o.x, o.y, o.z}, ds[] = {d.x, d.y, d.z};
  float enter = -1e30f, leave = 1e30f;
  Vec3 normal{};
  for (int a = 0; a < 3; ++a) {
    if (std::abs(ds[a]) < 1e-12f) {
      if (std::abs(os[a]) > 0.5f) return std::nullopt;
      continue;
    }
    float t0 = (-0.5f - os[a]) / ds[a], t1 = (0.5f - os[a]) / ds[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      normal = {};
      (a == 0 ? normal.x : a == 1 ? normal.y : normal.z) = ds[a] > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t1);
  }
  if (enter > leave || enter <= 0 || !(p.faces & FaceBit(normal))) return std::nullopt;
  return enter;
}

// The colour a ray sees first, unless two surfaces meet it at one depth
// (then drawing order decides, which a merge may change) or it is a mark's
// back.
std::optional<Color> Seen(const std::vector<Look>& looks, Vec3 from, Vec3 dir) {
  float best = 1e30f, next = 1e30f;
  Color colour{};
  bool backOfBest = false;
  for (const Look& l : looks) {
    bool back = false;
    if (const auto t = Meet(l, from, dir, &back)) {
      if (*t < best) {
        next = best;
        best = *t;
        colour = l.piece.color;
        backOfBest = back;
      } else {
        next = std::min(next, *t);
      }
    }
  }
  if (best == 1e30f) return Color{0, 0, 0, 0};  // nothing: the background
  if (next - best < 2e-3f || backOfBest) return std::nullopt;
  return colour;
}

std::vector<Look> Parts(GameObject& model, const std::set<const MeshRenderer*>* only = nullptr) {
  std::vector<MeshRenderer*> meshes;
  MeshesUnder(model, meshes);
  std::vector<Look> out;
  for (MeshRenderer* m : meshes) {
    if (m->destroyed() || (only && !only->contains(m))) continue;
    if (m->shape == MeshRenderer::Shape::kBox || m->shape == MeshRenderer::Shape::kPlane)
      out.push_back({PieceOf(m->gameObject(), model, *m), true});
  }
  return out;
}

std::set<const MeshRenderer*> Lamps(const GameObject& car) {
  std::set<const MeshRenderer*> lamps;
  const auto* lights = car.GetComponent<VehicleLights>();
  for (const auto* list : {&lights->brake, &lights->reverse})
    for (const VehicleLights::Lamp& l : *list) lamps.insert(l.mesh);
  return lamps;
}

TEST(ModelBake, EveryVehicleLooksTheSameMergedFromEverySide) {
  const VehicleCatalog& catalog = SharedVehicleCatalog();
  for (const auto& [family, vehicle] : EveryVehicle(catalog)) {
    const CatalogVehicle& v = *vehicle;
    Runtime rt;
    GameObject& car = rt.CreateObject("car");
    GameObject& model = AddBodyModel(rt, car, FrameOf(v.tuning), v.look);
    const std::vector<Look> parts = Parts(model);
    const std::set<const MeshRenderer*> lamps = Lamps(car);
    std::vector<Vec3> bodyParts;  // where each part that is not a lamp stands
    for (const Look& l : parts) bodyParts.push_back(l.piece.origin);
    BakeModel(rt, model, lamps);
    const auto* baked = model.GetComponent<BakedMesh>();
    ASSERT_TRUE(baked && baked->geometry) << v.name;
    std::vector<Look> merged = Parts(model, &lamps);
    ASSERT_EQ(merged.size(), lamps.size()) << v.name;
    for (const Look& lamp : merged)
      std::erase_if(bodyParts, [&](Vec3 at) { return (at - lamp.piece.origin).Length() < 1e-6f; });
    // Every part once, in its order, then the planes left of faces cut.
    const std::vector<BakedPiece>& pieces = baked->geometry->pieces;
    ASSERT_GE(pieces.size(), bodyParts.size()) << v.name;
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const BakedPiece& p = pieces[i];
      if (i < bodyParts.size())
        EXPECT_LT((p.origin - bodyParts[i]).Length(), 1e-6f) << v.name << ": part " << i;
      else
        EXPECT_EQ(p.shape, MeshRenderer::Shape::kPlane) << v.name << ": piece " << i;
      merged.push_back({p, false});
      for (int f = 0; f < 6; ++f)
        dropped += p.shape == MeshRenderer::Shape::kBox && !(p.faces & (1 << f));
    }
    if (family == 1) {
      EXPECT_GT(dropped, 0u) << v.name << ": no face hidden in another or cut";
      EXPECT_GT(pieces.size(), bodyParts.size()) << v.name << ": no face cut round a cover";
    }

    Vec3 lo, hi;
    ASSERT_TRUE(BoundsOf(*baked->geometry, lo, hi));
    const Vec3 centre = (lo + hi) * 0.5f;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int compared = 0, differ = 0;
    for (int ray = 0; ray < 3000; ++ray) {
      // From all round and above, as a camera sees it, at a point of the body.
      Vec3 from{unit(random), std::abs(unit(random)) * 0.9f + 0.05f, unit(random)};
      from = centre + from.Normalized() * 8.0f;
      const Vec3 to{centre.x + unit(random) * (hi.x - lo.x) / 2,
                    centre.y + unit(random) * (hi.y - lo.y) / 2,
                    centre.z + unit(random) * (hi.z - lo.z) / 2};
      const auto before = Seen(parts, from, to - from), after = Seen(merged, from, to - from);
      if (!before || !after) continue;
      ++compared;
      if (before->r != after->r || before->g != after->g || before->b != after->b) {
        if (++differ <= 3)
          ADD_FAILURE() << v.name << ": looking from " << from.x << "," << from.y << "," << from.z
                        << " at " << to.x << "," << to.y << "," << to.z;
      }
    }
    EXPECT_EQ(differ, 0) << v.name;
    EXPECT_GT(compared, 2500) << v.name;
  }
}

TEST(ModelBake, ABuiltVehicleIsOneMeshAndItsLampsStayPartsTheLightsChange) {
  const VehicleCatalog& catalog = SharedVehicleCatalog();
  for (int family : {1, 2}) {
    const CatalogVehicle& v = catalog.Get(family, 1);
    Runtime rt;
    GameObject& car = BuildVehicleModel(rt, "car", v.tuning, v.look);
    GameObject* model = nullptr;
    for (GameObject* c : car.children())
      if (c->name() == "model") model = c;
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetComponent<BakedMesh>(), nullptr) << v.name;
    const std::set<const MeshRenderer*> lamps = Lamps(car);
    EXPECT_EQ(lamps.size(), 4u) << v.name;
    std::vector<MeshRenderer*> left;
    MeshesUnder(*model, left);
    for (MeshRenderer* m : left) {
      if (m->destroyed()) continue;
      const bool flat =
          m->shape == MeshRenderer::Shape::kBox || m->shape == MeshRenderer::Shape::kPlane;
      EXPECT_TRUE(!flat || lamps.contains(m)) << v.name << ": " << m->gameObject().name();
    }
    for (const MeshRenderer* lamp : lamps) EXPECT_FALSE(lamp->destroyed()) << v.name;
  }
}

}  // namespace
}  // namespace ps
