#include "scenes/placeholder_world.h"

#include <string>
#include <utility>

#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "level/coin_handler.h"
#include "level/direction_handler.h"
#include "level/dollar_handler.h"
#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "level/path_camera.h"
#include "scenes/mesh_object.h"
#include "scenes/vehicle_builder.h"

namespace ps {
namespace {

// How one placeholder level differs from the next: where its bay (or
// finish line) lies across the road and which side the obstacles keep to.
struct Layout {
  float bayX;
  bool finishLine;
  float obstacleSide;  // +1: the cones right, the barrier left; -1 mirrored
};

Layout LayoutFor(int n) {
  const float bayX[] = {0, -8, 8, -4, 4};
  Layout l;
  l.bayX = bayX[(n - 1) % 5];
  l.finishLine = n % 4 == 0;
  l.obstacleSide = n % 2 == 0 ? -1.0f : 1.0f;
  return l;
}

constexpr Color kPaintWhite = Color::Hex(0xf2f2f2);
constexpr Color kPaintYellow = Color::Hex(0xf2c511);
constexpr Color kWarningOrange = Color::Hex(0xe8731a);
constexpr Color kWarningRed = Color::Hex(0xc0392b);
constexpr float kPaintY = 0.02f;

GameObject& Trigger(Runtime& rt, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size) {
  GameObject& o = rt.CreateObject(name, &parent);
  o.transform().SetLocalPosition(pos);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

// The bay: painted sides, end line and P, and its three volumes, each
// waiting for the vehicle's probe of the same part.
void ParkingBay(Runtime& rt, GameObject& root, float x, float z) {
  GameObject& bay = rt.CreateObject("parkingBay", &root);
  bay.transform().SetLocalPosition({x, 0, z});
  MeshObject(rt, &bay, "bayLineLeft", {-1.6f, kPaintY, 0}, {0.15f, 0.02f, 6}, kPaintWhite,
             MeshRenderer::Shape::kPlane);
  MeshObject(rt, &bay, "bayLineRight", {1.6f, kPaintY, 0}, {0.15f, 0.02f, 6}, kPaintWhite,
             MeshRenderer::Shape::kPlane);
  MeshObject(rt, &bay, "bayLineEnd", {0, kPaintY, 3}, {3.35f, 0.02f, 0.15f}, kPaintWhite,
             MeshRenderer::Shape::kPlane);
  // The P, read from the entrance: a stem and a closed bowl to its right.
  MeshObject(rt, &bay, "bayP_stem", {0.35f, kPaintY, 0}, {0.18f, 0.02f, 1.6f}, kPaintYellow,
             MeshRenderer::Shape::kPlane);
  MeshObject(rt, &bay, "bayP_top", {0.05f, kPaintY, 0.71f}, {0.6f, 0.02f, 0.18f}, kPaintYellow,
             MeshRenderer::Shape::kPlane);
  MeshObject(rt, &bay, "bayP_middle", {0.05f, kPaintY, 0.05f}, {0.6f, 0.02f, 0.18f}, kPaintYellow,
             MeshRenderer::Shape::kPlane);
  MeshObject(rt, &bay, "bayP_bowl", {-0.25f, kPaintY, 0.38f}, {0.18f, 0.02f, 0.8f}, kPaintYellow,
             MeshRenderer::Shape::kPlane);
  // The probes sit 1.7 m ahead of and behind the vehicle's centre; each
  // volume reaches 0.8 m either way of where its probe should be.
  struct Part {
    const char* name;
    const char* message;
    const char* probe;
    float z;
  };
  for (const Part& p :
       {Part{"bayFront", "Front", "front", 1.7f}, Part{"bayMiddle", "Middle", "middle", 0},
        Part{"bayBack", "Back", "back", -1.7f}}) {
    auto& volume = Trigger(rt, bay, p.name, {0, 1.2f, p.z}, {2.6f, 2.4f, 1.6f})
                       .AddComponent<ParkingController>();
    volume.message = p.message;
    volume.colliderName = p.probe;
  }
}

void FinishLine(Runtime& rt, GameObject& root, float z) {
  GameObject& line = Trigger(rt, root, "finishLine", {0, 1.5f, z}, {58, 3, 1});
  line.AddComponent<OnFinished>();
  for (int i = 0; i < 20; ++i)
    for (int row = 0; row < 2; ++row)
      MeshObject(rt, &root, "finishTile", {-28.5f + 3.0f * i, kPaintY, z - 0.75f + 1.5f * row},
                 {3, 0.02f, 1.5f}, (i + row) % 2 == 0 ? kPaintWhite : Color::Hex(0x1b1b1d),
                 MeshRenderer::Shape::kPlane);
}

// A sign at the roadside; the trigger spans the road so no way past it misses it.
void DirectionSign(Runtime& rt, GameObject& root, float z, float towardsX) {
  GameObject& sign = Trigger(rt, root, "directionSign", {0, 1.5f, z}, {58, 3, 1});
  sign.AddComponent<DirectionHandler>().directionNo = towardsX < -1 ? 0
                                                      : towardsX > 1
                                                          ? 2
                                                          : 1;  // left, straight on, right
  MeshObject(rt, &root, "signPost", {-4, 1.2f, z}, {0.15f, 2.4f, 0.15f}, Color::Hex(0x8a8f96));
  MeshObject(rt, &root, "signBoard", {-4, 2.6f, z}, {1.6f, 0.8f, 0.08f}, Color::Hex(0x2d7dd2));
}

// Pickups: an unscaled trigger carrying the handler, the looks under it.
void Star(Runtime& rt, GameObject& root, Vec3 pos) {
  GameObject& star = rt.CreateObject("star", &root);
  star.transform().SetLocalPosition(pos);
  star.AddComponent<SphereCollider>().isTrigger = true;
  star.AddComponent<CoinHandler>();
  MeshObject(rt, &star, "starLook", {}, {0.9f, 0.9f, 0.9f}, Color::Hex(0xf2c511),
             MeshRenderer::Shape::kSphere);
}

void Coin(Runtime& rt, GameObject& root, Vec3 pos) {
  GameObject& coin = rt.CreateObject("coin", &root);
  coin.transform().SetLocalPosition(pos);
  coin.AddComponent<SphereCollider>().isTrigger = true;
  coin.AddComponent<DollarHandler>();
  // Standing on its rim: a dark rim and a yellow face a little thinner.
  GameObject& rim = MeshObject(rt, &coin, "coinRim", {}, {0.9f, 0.12f, 0.9f}, Color::Hex(0x8a6d00),
                               MeshRenderer::Shape::kCylinder);
  rim.transform().SetLocalEulerAngles({90, 0, 0});
  GameObject& face = MeshObject(rt, &coin, "coinFace", {}, {0.76f, 0.14f, 0.76f},
                                Color::Hex(0xf5c518), MeshRenderer::Shape::kCylinder);
  face.transform().SetLocalEulerAngles({90, 0, 0});
}

void SavePoint(Runtime& rt, GameObject& root, float z) {
  GameObject& point = Trigger(rt, root, "savePoint", {0, 1.5f, z}, {12, 3, 1});
  point.SetTag("SavePoint");
  MeshObject(rt, &point, "savePointBanner", {0, 1.6f, 0}, {12, 0.3f, 0.1f}, Color::Hex(0x2fa84f));
  MeshObject(rt, &point, "savePointPostL", {-6, 0, 0}, {0.2f, 3, 0.2f}, Color::Hex(0x2fa84f));
  MeshObject(rt, &point, "savePointPostR", {6, 0, 0}, {0.2f, 3, 0.2f}, Color::Hex(0x2fa84f));
}

GameObject& Obstacle(Runtime& rt, GameObject& root, const std::string& name, Vec3 pos, Vec3 size,
                     Color color, MeshRenderer::Shape shape = MeshRenderer::Shape::kBox) {
  GameObject& o = MeshObject(rt, &root, name, pos, size, color, shape);
  o.SetTag("Obstacle");
  o.AddComponent<BoxCollider>();
  return o;
}

GameObject& Level(Runtime& rt, int n) {
  const Layout layout = LayoutFor(n);
  GameObject& root = rt.CreateObject("Level" + std::to_string(n));
  root.SetActive(false);
  GameObject& ground = MeshObject(rt, &root, "ground", {0, 0, 0}, {60, 1, 120},
                                  Color::Hex(0x4a4d52), MeshRenderer::Shape::kPlane);
  // A unit box under the plane, so the driving surface is at y = 0.
  ground.AddComponent<BoxCollider>().center = {0, -0.5f, 0};
  MeshObject(rt, &root, "wallLeft", {-30, 1, 0}, {1, 2, 120}, Color::Hex(0x8a8f96))
      .AddComponent<BoxCollider>();
  MeshObject(rt, &root, "wallRight", {30, 1, 0}, {1, 2, 120}, Color::Hex(0x8a8f96))
      .AddComponent<BoxCollider>();

  // From the spawn at z -40: a save point, a star, a sign, a coin, then the goal at z 40.
  SavePoint(rt, root, -30);
  Star(rt, root, {layout.bayX * 0.25f, 1, -15});
  DirectionSign(rt, root, 0, layout.bayX);
  Coin(rt, root, {layout.bayX * 0.5f, 1, 15});
  if (layout.finishLine)
    FinishLine(rt, root, 40);
  else
    ParkingBay(rt, root, layout.bayX, 40);

  // Off every direct line from the spawn to the goal.
  const float side = layout.obstacleSide;
  for (int i = 0; i < 3; ++i)
    Obstacle(rt, root, "cone", {side * 16, 0.4f, -5.0f + 3.0f * i}, {0.6f, 0.8f, 0.6f},
             kWarningOrange, MeshRenderer::Shape::kCylinder);
  Obstacle(rt, root, "barrier", {-side * 16, 0.6f, 22}, {5, 1.2f, 0.5f}, kWarningRed);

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
