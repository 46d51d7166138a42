#include "scenes/vehicle_builder.h"

#include <set>

#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "level/hit_detector.h"
#include "level/player_collision.h"
#include "scenes/mesh_object.h"
#include "scenes/model_bake.h"
#include "scenes/vehicle_model.h"
#include "vehicle/vehicle_lights.h"

namespace ps {
namespace {

constexpr float kTyreWidth = 0.3f;

// The visible parts hang under "model", so colliders keep their own sizes,
// merged into one mesh but for the lamps, which change colour.
void AddModel(Runtime& rt, GameObject& car, const VehicleTuning& t, const VehicleLook& look) {
  GameObject& model = AddBodyModel(rt, car, FrameOf(t), look);
  std::set<const MeshRenderer*> lamps;
  if (const auto* lights = car.GetComponent<VehicleLights>())
    for (const auto* list : {&lights->brake, &lights->reverse})
      for (const VehicleLights::Lamp& lamp : *list) lamps.insert(lamp.mesh);
  BakeModel(rt, model, lamps);
}

void AddWheels(Runtime& rt, GameObject& car, const VehicleTuning& t, const VehicleLook& look) {
  const float x = t.track / 2, z = t.wheelbase / 2, d = t.wheelRadius * 2;
  const char* names[] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
  const Vec3 mounts[] = {{-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, -z}};
  for (int i = 0; i < 4; ++i) {
    GameObject& wheel = rt.CreateObject(names[i], &car);
    wheel.transform().SetLocalPosition(mounts[i] - Vec3{0, t.suspensionRestLength, 0});
    // The tyre lies on its side: a cylinder turned about z.
    GameObject& tyre = MeshObject(rt, &wheel,
                                  {.name = "tyre",
                                   .size = {d, kTyreWidth, d},
                                   .color = Color::Hex(0x1b1b1d),
                                   .shape = MeshRenderer::Shape::kCylinder});
    tyre.transform().SetLocalEulerAngles({0, 0, 90});
    // The rim a disc on the tyre's outer face: a cylinder through the tyre
    // cost four times the triangles, most of them hidden inside it.
    const float out = mounts[i].x < 0 ? -1.0f : 1.0f;
    GameObject& rim = MeshObject(rt, &wheel,
                                 {.name = "rim",
                                  .position = {out * (kTyreWidth / 2 + 0.004f), 0, 0},
                                  // flat: the height keeps its box near it
                                  .size = {d * 0.62f, 0.02f, d * 0.62f},
                                  .color = look.rims,
                                  .shape = MeshRenderer::Shape::kDisc});
    rim.transform().SetLocalEulerAngles({0, 0, -90 * out});
  }
}

}  // namespace

GameObject& BuildVehicleModel(Runtime& rt, const std::string& name, const VehicleTuning& tuning,
                              const VehicleLook& look) {
  GameObject& car = rt.CreateObject(name);
  AddModel(rt, car, tuning, look);
  AddWheels(rt, car, tuning, look);
  return car;
}

GameObject& BuildDrivableVehicle(Runtime& rt, const std::string& name, const VehicleTuning& tuning,
                                 const VehicleLook& look) {
  GameObject& car = rt.CreateObject(name);
  auto& body = car.AddComponent<Rigidbody>();
  body.mass = tuning.mass;
  car.AddComponent<VehicleController>().tuning = tuning;

  const Vec3 s = tuning.bodySize;
  const float y = tuning.bodyHeight;
  auto probe = [&](const char* probeName, Vec3 at, Vec3 size) -> GameObject& {
    GameObject& o = rt.CreateObject(probeName, &car);
    o.transform().SetLocalPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  };
  // Crashes are heard on the body; save points by the body collider alone.
  car.AddComponent<HitDetector>();
  probe("colBody", {0, y, 0}, s).AddComponent<PlayerCollision>();
  const Vec3 small{0.6f, 0.4f, 0.6f};
  probe("front", {0, y, s.z / 2 - 0.4f}, small);
  probe("back", {0, y, -s.z / 2 + 0.4f}, small);
  probe("middle", {0, y, 0}, small);
  probe("finishProbe", {0, y, 0}, {s.x * 0.8f, 0.3f, s.z * 0.8f}).SetTag("Player");
  AddModel(rt, car, tuning, look);
  AddWheels(rt, car, tuning, look);
  return car;
}

}  // namespace ps
