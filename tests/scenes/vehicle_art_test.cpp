// The vehicles' and scenery's looks: the models stay within the physics
// they dress and tell apart, raked glass lies where it was asked, the
// showroom's bars, detail switched by distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/camera.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "scenes/vehicle_catalog.h"
#include "scenes/vehicle_model.h"
#include "scenes/vehicle_stats.h"
#include "tests/support/catalog_vehicles.h"
#include "vehicle/detail_range.h"

namespace ps {
namespace {

// A point of `o`'s local space in its parent's.
Vec3 InParent(const GameObject& o, Vec3 local) {
  const Transform& t = o.transform();
  const Vec3 s = t.localScale();
  return t.localPosition() + t.localRotation() * Vec3{local.x * s.x, local.y * s.y, local.z * s.z};
}

// Every mesh of `o`'s subtree with the corners of its unit cube in the
// space of `root`.
void Corners(const GameObject& o, const GameObject& root,
             const std::function<void(const GameObject&, Vec3)>& each) {
  for (const GameObject* c : o.children()) Corners(*c, root, each);
  if (!o.GetComponent<MeshRenderer>()) return;
  for (int i = 0; i < 8; ++i) {
    Vec3 p{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    for (const GameObject* up = &o; up != &root; up = up->parent()) p = InParent(*up, p);
    each(o, p);
  }
}

TEST(VehicleArt, SlopedBoxFaceRunsFromTopToBottomWithTheBoxBelowIt) {
  Runtime rt;
  GameObject& parent = rt.CreateObject("parent");
  struct Case {
    Vec2 top, bottom;                            // z, y
  } cases[] = {{{0.2f, 1.4f}, {1.0f, 1.0f}},     // a windscreen leaning forward
               {{-0.5f, 1.4f}, {-1.9f, 1.0f}},   // a rear window leaning back
               {{-1.6f, 1.0f}, {-2.0f, 1.3f}}};  // a fin rising to the back
  for (const Case& c : cases) {
    GameObject& box = SlopedBox(rt, parent, "glass", c.top, c.bottom, 1.4f, 0.3f, Color::White());
    // One of the box's two broad faces runs from end to end...
    const Vec3 ends[] = {{0, c.top.y, c.top.x}, {0, c.bottom.y, c.bottom.x}};
    bool matched = false;
    for (float face : {-0.5f, 0.5f})
      for (float flip : {-1.0f, 1.0f}) {
        const Vec3 a = InParent(box, {0, face, -0.5f * flip}),
                   b = InParent(box, {0, face, 0.5f * flip});
        matched |= (a - ends[0]).Length() < 1e-4f && (b - ends[1]).Length() < 1e-4f;
      }
    EXPECT_TRUE(matched) << c.top.x << "," << c.top.y << " -> " << c.bottom.x << "," << c.bottom.y;
    // ...and the box lies under it.
    EXPECT_LT(box.transform().localPosition().y, (c.top.y + c.bottom.y) / 2);
  }
}

// A drawn model with no physics of its own, for every vehicle of the catalog.
TEST(VehicleArt, EveryModelStaysOverItsWheelsWithinItsBodyAndHasALookOfItsOwn) {
  const VehicleCatalog& catalog = SharedVehicleCatalog();
  std::set<std::multiset<std::string>> looks;
  for (const auto& [family, vehicle] : EveryVehicle(catalog)) {
    const CatalogVehicle& v = *vehicle;
    Runtime rt;
    GameObject& car = rt.CreateObject("car");
    AddBodyModel(rt, car, FrameOf(v.tuning), v.look);
    const Vec3 body = v.tuning.bodySize;
    const float ground = -v.tuning.suspensionRestLength - v.tuning.wheelRadius;
    std::multiset<std::string> parts;
    Corners(car, car, [&](const GameObject& part, Vec3 p) {
      // Within the body's box across and along, give or take bumpers,
      // mirrors and a spare wheel; nothing under the ground.
      EXPECT_LE(std::abs(p.x), body.x / 2 + 0.25f) << v.name << " " << part.name();
      EXPECT_LE(std::abs(p.z), body.z / 2 + 0.3f) << v.name << " " << part.name();
      EXPECT_GE(p.y, ground - 1e-3f) << v.name << " " << part.name();
      EXPECT_LE(p.y, ground + 2.0f) << v.name << " " << part.name();
    });
    for (const GameObject* c : car.children().front()->children()) parts.insert(c->name());
    EXPECT_TRUE(looks.insert(parts).second) << v.name << " looks like another model";
    EXPECT_TRUE(parts.contains("brakeLight") && parts.contains("reverseLight")) << v.name;
  }
  EXPECT_EQ(looks.size(), 12u);
}

TEST(VehicleArt, ShowroomBarsRunFromASliverForTheLeastToFullForTheBest) {
  VehicleCatalog c = DefaultVehicleCatalog();
  auto set = [](CatalogVehicle& v, float top, float engine, float grip) {
    v.tuning.topSpeed = top;
    v.tuning.engineForce = engine;
    v.tuning.mass = 1000;
    v.tuning.frictionSlip = grip;
  };
  for (auto* family : {&c.rally, &c.retro})
    for (std::size_t i = 1; i < family->size(); ++i) set((*family)[i], 100, 5000, 2);
  set(c.rally[1], 170, 4000, 1.5f);  // the fastest, slowest off the line, least grip
  set(c.retro[2], 90, 9000, 3.0f);   // the slowest, quickest off the line, best grip
  const VehicleStats fast = StatsOf(c, 1, 1), slow = StatsOf(c, 2, 2), middle = StatsOf(c, 1, 3);
  EXPECT_FLOAT_EQ(fast.speed, 1);
  EXPECT_FLOAT_EQ(slow.speed, 0.15f);
  EXPECT_FLOAT_EQ(fast.acceleration, 0.15f);
  EXPECT_FLOAT_EQ(slow.acceleration, 1);
  EXPECT_FLOAT_EQ(fast.grip, 0.15f);
  EXPECT_FLOAT_EQ(slow.grip, 1);
  EXPECT_NEAR(middle.speed, 0.15f + 0.85f * 10 / 80, 1e-5f);
  // All alike: every bar full, none empty.
  VehicleCatalog same = DefaultVehicleCatalog();
  EXPECT_FLOAT_EQ(StatsOf(same, 2, 3).grip, 1);
}

TEST(VehicleArt, DetailShowsNearTheCameraAndTheStandInFarOff) {
  Runtime rt;
  GameObject& cam = rt.CreateObject("cam");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  GameObject& box = rt.CreateObject("parkedCar");
  auto& plain = box.AddComponent<MeshRenderer>();
  GameObject& detail = rt.CreateObject("parkedCarLooks");
  auto& range = box.AddComponent<DetailRange>();
  range.detail = &detail;
  range.standIn = &plain;
  range.range = 30;
  for (const auto& [distance, near] : {std::pair{10.0f, true}, std::pair{45.0f, false},
                                       std::pair{29.0f, true}, std::pair{31.0f, false}}) {
    cam.transform().SetLocalPosition({0, 2, -distance});
    range.LateUpdate();
    EXPECT_EQ(detail.activeSelf(), near) << distance;
    EXPECT_EQ(plain.enabled(), !near) << distance;
  }
}

}  // namespace
}  // namespace ps
