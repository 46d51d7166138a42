#include "scenes/placeholder_world.h"

#include <string>
#include <utility>

#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "level/path_camera.h"
#include "scenes/vehicle_builder.h"

namespace ps {
namespace {

GameObject& Box(Runtime& rt, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size,
                Color color, MeshRenderer::Shape shape = MeshRenderer::Shape::kBox) {
  GameObject& o = rt.CreateObject(name, &parent);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalScale(size);
  auto& mesh = o.AddComponent<MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  return o;
}

GameObject& Level(Runtime& rt, int n) {
  GameObject& root = rt.CreateObject("Level" + std::to_string(n));
  root.SetActive(false);
  GameObject& ground = Box(rt, root, "ground", {0, 0, 0}, {60, 1, 120}, Color::Hex(0x4a4d52),
                           MeshRenderer::Shape::kPlane);
  // A unit box under the plane, so the driving surface is at y = 0.
  ground.AddComponent<BoxCollider>().center = {0, -0.5f, 0};
  Box(rt, root, "wallLeft", {-30, 1, 0}, {1, 2, 120}, Color::Hex(0x8a8f96))
      .AddComponent<BoxCollider>();
  Box(rt, root, "wallRight", {30, 1, 0}, {1, 2, 120}, Color::Hex(0x8a8f96))
      .AddComponent<BoxCollider>();
  Box(rt, root, "bayOutline", {0, 0.02f, 40}, {3.2f, 0.02f, 6}, Color::Hex(0xf2f2f2),
      MeshRenderer::Shape::kPlane);
  GameObject& start = rt.CreateObject("PathCamera", &root);
  start.AddComponent<PathCamera>();
  return root;
}

Prefab Vehicle(const std::string& family, int n, Color body, bool drivable) {
  std::string name = family + std::to_string(n);
  return Prefab(name, [name, body, drivable](Runtime& rt) -> GameObject& {
    VehicleLook look;
    look.body = body;
    return drivable ? BuildDrivableVehicle(rt, name, VehicleTuning{}, look)
                    : BuildVehicleModel(rt, name, VehicleTuning{}, look);
  });
}

}  // namespace

PlaceholderWorld BuildPlaceholderWorld(Runtime& rt) {
  PlaceholderWorld w;
  w.levels.push_back(nullptr);
  w.spawns.push_back(nullptr);
  for (int n = 1; n <= kLevelCount; ++n) {
    w.levels.push_back(&Level(rt, n));
    GameObject& spawn = rt.CreateObject("carPos" + std::to_string(n));
    // The chassis origin sits at the wheel mounts, a wheel and a spring above the ground.
    spawn.transform().SetLocalPosition({0, 0.7f, -40});
    w.spawns.push_back(&spawn);
  }
  PlaceholderVehicles v = BuildPlaceholderVehicles(true);
  w.rally = std::move(v.rally);
  w.retro = std::move(v.retro);
  return w;
}

PlaceholderVehicles BuildPlaceholderVehicles(bool drivable) {
  PlaceholderVehicles w;
  w.rally.emplace_back();
  w.retro.emplace_back();
  const Color rallyColours[] = {Color::Hex(0xd63b2f), Color::Hex(0x2f6fd6), Color::Hex(0xe0b020),
                                Color::Hex(0x2fa84f), Color::Hex(0x8e44ad), Color::Hex(0xe67e22),
                                Color::Hex(0xecf0f1)};
  const Color retroColours[] = {Color::Hex(0x6fb7b7), Color::Hex(0xc0392b), Color::Hex(0xf5d76e),
                                Color::Hex(0x34495e), Color::Hex(0x95a5a6)};
  for (int n = 1; n <= kRallyCount; ++n)
    w.rally.push_back(Vehicle("rally", n, rallyColours[n - 1], drivable));
  for (int n = 1; n <= kRetroCount; ++n)
    w.retro.push_back(Vehicle("retro", n, retroColours[n - 1], drivable));
  return w;
}

}  // namespace ps
