#include "scenes/world_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_object.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"
#include "scenes/mesh_object.h"
#include "scenes/vehicle_model.h"
#include "vehicle/detail_range.h"
#include "vehicle/spin.h"

namespace ps {
namespace {

using Shape = MeshRenderer::Shape;

constexpr Color kLine = Color::Hex(0xeeeeea);
constexpr Color kPavement = Color::Hex(0x9a9c9f);
constexpr Color kGlass = Color::Hex(0x56779a);
constexpr Color kWarningWhite = Color::Hex(0xf4f4f0);
constexpr Color kGold = Color::Hex(0xf5c518);
constexpr Color kGoldDark = Color::Hex(0xb8860b);
constexpr float kLineY = 0.012f, kPavementY = 0.004f;
// How near the camera (m) windows, parked cars' bodies and trees are drawn.
constexpr float kBuildingDetail = 45, kCarDetail = 30, kTreeDetail = 70;

// A look standing where the box stands, turned as it is, unscaled.
GameObject& Stand(Runtime& rt, GameObject& root, const char* name, const levels::Box& b,
                  float heightAboveBottom = 0) {
  GameObject& o = rt.CreateObject(name, &root);
  o.transform().SetLocalPosition(
      {b.position.x, b.position.y - b.size.y / 2 + heightAboveBottom, b.position.z});
  o.transform().SetLocalEulerAngles({0, b.heading, 0});
  return o;
}

GameObject& Part(Runtime& rt, GameObject& parent, const char* name, Vec3 at, Vec3 size, Color c,
                 Shape shape = Shape::kBox) {
  return MeshObject(rt, &parent,
                    {.name = name, .position = at, .size = size, .color = c, .shape = shape});
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A ribbon of glass a storey on each wall parted by a mullion, and a
// parapet and a plant unit on the roof. The glass and the mullions are
// planes standing just off the wall: two triangles each, where a slab
// would be twelve, and the software renderer sets up every triangle sent,
// culled or not.
struct BuildingLooks {
  GameObject* windows;
  GameObject* detail;
};

// A plane standing upright `out` off a wall whose outward normal is
// `normal` (±x or ±z), `width` along the wall and `height` tall.
void WallPlane(Runtime& rt, GameObject& parent, const char* name, Vec3 centre, Vec3 normal,
               float width, float height, Color c) {
  GameObject& o = Part(rt, parent, name, centre, {}, c, Shape::kPlane);
  // The unit plane faces +y: turned so it faces out of the wall, its
  // local z then runs up (walls across z) or along (walls across x).
  if (normal.z != 0) {
    o.transform().SetLocalEulerAngles({normal.z > 0 ? 90.0f : -90.0f, 0, 0});
    o.transform().SetLocalScale({width, 1, height});
  } else {
    o.transform().SetLocalEulerAngles({0, 0, normal.x > 0 ? -90.0f : 90.0f});
    o.transform().SetLocalScale({height, 1, width});
  }
}

BuildingLooks DressBuilding(Runtime& rt, GameObject& root, const levels::Box& b) {
  GameObject& o = Stand(rt, root, "buildingLooks", b);
  GameObject& d = rt.CreateObject("buildingDetail", &o);
  const Vec3 s = b.size;
  const int storeys = std::max(1, static_cast<int>(s.y / 3));
  const float storey = s.y / static_cast<float>(storeys);
  const float glass = storey * 0.42f, solid = storey - glass;
  const Color mullion = Shade(b.colour, 0.85f);
  struct Wall {
    Vec3 normal;
    float half, length;
  };
  const Wall walls[] = {{{0, 0, 1}, s.z / 2, s.x},
                        {{0, 0, -1}, s.z / 2, s.x},
                        {{1, 0, 0}, s.x / 2, s.z},
                        {{-1, 0, 0}, s.x / 2, s.z}};
  for (const Wall& w : walls) {
    const bool alongX = w.normal.z != 0;
    auto at = [&](float along, float y, float out) {
      return w.normal * (w.half + out) + (alongX ? Vec3{along, y, 0} : Vec3{0, y, along});
    };
    // Two panes a storey, parted in the middle: more mullions cost more
    // triangles than they add from the street.
    for (int k = 0; k < storeys; ++k) {
      const float y = storey * static_cast<float>(k) + solid + glass / 2;
      WallPlane(rt, d, "windows", at(0, y, 0.02f), w.normal, w.length - 0.4f, glass, kGlass);
      WallPlane(rt, d, "mullion", at(0, y, 0.04f), w.normal, 0.4f, glass, mullion);
    }
  }
  const Color cap = Shade(b.colour, 0.65f);
  Part(rt, d, "parapet", {0, s.y + 0.15f, s.z / 2 - 0.1f}, {s.x, 0.3f, 0.2f}, cap);
  Part(rt, d, "parapet", {0, s.y + 0.15f, -s.z / 2 + 0.1f}, {s.x, 0.3f, 0.2f}, cap);
  Part(rt, d, "roofUnit", {s.x * 0.15f, s.y + 0.4f, -s.z * 0.1f}, {1.6f, 0.8f, 1.2f},
       Color::Hex(0x8a8f96));
  return {&o, &d};
}

// A traffic cone: a dark foot, an orange body, a white top with an orange
// cap.
void DressCone(Runtime& rt, GameObject& root, const levels::Box& b) {
  GameObject& o = Stand(rt, root, "coneLooks", b);
  const float w = std::max(b.size.x, b.size.z), h = b.size.y;
  Part(rt, o, "coneFoot", {0, 0.03f, 0}, {w * 1.1f, 0.06f, w * 1.1f}, Color::Hex(0x2b2f36));
  Part(rt, o, "coneLow", {0, 0.06f + h * 0.25f, 0}, {w * 0.75f, h * 0.5f, w * 0.75f}, b.colour,
       Shape::kCylinder);
  Part(rt, o, "coneTip", {0, 0.06f + h * 0.68f, 0}, {w * 0.45f, h * 0.4f, w * 0.45f}, kWarningWhite,
       Shape::kCylinder);
  Part(rt, o, "coneCap", {0, 0.06f + h * 0.9f, 0}, {w * 0.3f, h * 0.06f, w * 0.3f}, b.colour);
}

// A barrier in its colour with white stripes across and two feet.
void DressBarrier(Runtime& rt, GameObject& root, const levels::Box& b) {
  GameObject& o = Stand(rt, root, "barrierLooks", b);
  const Vec3 s = b.size;
  const bool alongX = s.x >= s.z;
  const float length = alongX ? s.x : s.z;
  const int stripes = std::max(1, static_cast<int>(length / 1.0f));
  for (int i = 0; i < stripes; i += 2) {
    const float at = -length / 2 + length * (static_cast<float>(i) + 0.5f) / stripes;
    const float w = length / stripes;
    Part(rt, o, "barrierStripe", alongX ? Vec3{at, s.y * 0.6f, 0} : Vec3{0, s.y * 0.6f, at},
         alongX ? Vec3{w, s.y * 0.5f, s.z + 0.04f} : Vec3{s.x + 0.04f, s.y * 0.5f, w},
         kWarningWhite);
  }
  for (float side : {-0.4f, 0.4f})
    Part(rt, o, "barrierFoot",
         alongX ? Vec3{side * length, 0.05f, 0} : Vec3{0, 0.05f, side * length},
         alongX ? Vec3{0.3f, 0.1f, s.z + 0.5f} : Vec3{s.x + 0.5f, 0.1f, 0.3f},
         Color::Hex(0x2b2f36));
}

// A style picked from where the car stands, so a street is not all one model.
BodyStyle ParkedStyle(const levels::Box& b) {
  constexpr BodyStyle kStyles[] = {BodyStyle::kSedan, BodyStyle::kHatch, BodyStyle::kEstate,
                                   BodyStyle::kSuv};
  const int k = static_cast<int>(std::abs(b.position.x * 7 + b.position.z * 3));
  return kStyles[k % 4];
}

GameObject& DressParkedCar(Runtime& rt, GameObject& root, const levels::Box& b) {
  GameObject& o = Stand(rt, root, "parkedCarLooks", b);
  AddParkedCarModel(rt, o, b.size, b.colour, ParkedStyle(b));
  return o;
}

void Tree(Runtime& rt, GameObject& root, Vec3 at, bool bush) {
  GameObject& o = rt.CreateObject(bush ? "bush" : "tree", &root);
  o.transform().SetLocalPosition(at);
  // Only near the camera: along the outer walls most stand behind
  // buildings, and what is sent is paid for whether it shows or not.
  GameObject& looks = rt.CreateObject("treeLooks", &o);
  auto& near = o.AddComponent<DetailRange>();
  near.detail = &looks;
  near.range = kTreeDetail;
  const Color leaves = bush ? Color::Hex(0x3d7a34) : Color::Hex(0x2f6b2e);
  if (bush) {
    Part(rt, looks, "bushLeaves", {0, 0.5f, 0}, {1.6f, 1.0f, 1.6f}, leaves);
    Part(rt, looks, "bushLeaves", {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, Shade(leaves, 1.15f))
        .transform()
        .SetLocalEulerAngles({0, 45, 0});
    return;
  }
  Part(rt, looks, "trunk", {0, 1.0f, 0}, {0.3f, 2.0f, 0.3f}, Color::Hex(0x6b4a2f));
  // Two crossed boxes read as a round crown from every side.
  Part(rt, looks, "crown", {0, 2.6f, 0}, {1.9f, 1.8f, 1.9f}, leaves);
  Part(rt, looks, "crown", {0, 2.9f, 0}, {1.6f, 1.6f, 1.6f}, Shade(leaves, 1.12f))
      .transform()
      .SetLocalEulerAngles({0, 45, 0});
}

}  // namespace

BoxDressing DressBox(Runtime& rt, GameObject& root, const levels::Box& b) {
  // Buildings keep their walls and get windows near the camera; parked
  // cars are plain boxes only far off.
  if (b.name == "building")
    return {.detail = DressBuilding(rt, root, b).detail, .range = kBuildingDetail};
  if (b.name == "parkedCar")
    return {.detail = &DressParkedCar(rt, root, b), .range = kCarDetail, .nearOnlyBox = true};
  if (b.name == "cone") {
    DressCone(rt, root, b);
    return {.hideBox = true};
  }
  if (b.name == "barrier") DressBarrier(rt, root, b);
  return {};
}

void FinishDressing(GameObject& box, const BoxDressing& dressing) {
  auto* plain = box.GetComponent<MeshRenderer>();
  if (plain && (dressing.hideBox || dressing.nearOnlyBox)) plain->SetEnabled(false);
  if (!dressing.detail) return;
  auto& d = box.AddComponent<DetailRange>();
  d.detail = dressing.detail;
  d.standIn = dressing.nearOnlyBox ? plain : nullptr;
  d.range = dressing.range;
}

void DressRoad(Runtime& rt, GameObject& root, const levels::Paint& road) {
  // Only road-sized paint: smaller marks are the level's own.
  if (road.size.x < 6 || road.size.y < 10) return;
  GameObject& o = rt.CreateObject("roadMarks", &root);
  o.transform().SetLocalPosition({road.position.x, 0, road.position.y});
  o.transform().SetLocalEulerAngles({0, road.heading, 0});
  const float w = road.size.x, len = road.size.y;
  auto plane = [&](const char* name, Vec3 at, Vec2 size, Color c) {
    Part(rt, o, name, at, {size.x, 0.02f, size.y}, c, Shape::kPlane);
  };
  for (float side : {-1.0f, 1.0f}) {
    plane("laneEdge", {side * (w / 2 - 0.45f), kLineY, 0}, {0.15f, len - 1}, kLine);
    plane("pavement", {side * (w / 2 + 1.7f), kPavementY, 0}, {3.0f, len + 6}, kPavement);
  }
  const int dashes = static_cast<int>(len / 6);
  for (int i = 0; i < dashes; ++i)
    plane("laneDash", {0, kLineY, -len / 2 + 3 + 6 * static_cast<float>(i)}, {0.15f, 2.6f}, kLine);
}

void PlantTrees(Runtime& rt, GameObject& root, const levels::Level& l) {
  for (const levels::Box& b : l.boxes) {
    if (!b.name.starts_with("wall")) continue;
    const bool alongZ = b.size.z > b.size.x;
    const float length = alongZ ? b.size.z : b.size.x;
    // Inside the wall, towards the ground's middle.
    const Vec2 toMiddle{l.ground.centre.x - b.position.x, l.ground.centre.y - b.position.z};
    const float in = (alongZ ? toMiddle.x : toMiddle.y) > 0 ? 1.0f : -1.0f;
    const float off = (alongZ ? b.size.x : b.size.z) / 2 + 1.6f;
    const int count = static_cast<int>(length / 24);
    for (int i = 0; i < count; ++i) {
      const float t = -length / 2 + 12 + 24 * static_cast<float>(i);
      const Vec3 at = alongZ ? Vec3{b.position.x + in * off, 0, b.position.z + t}
                             : Vec3{b.position.x + t, 0, b.position.z + in * off};
      Tree(rt, root, at, i % 2 == 1);
    }
  }
}

void AddStarLooks(Runtime& rt, GameObject& pickup) {
  GameObject& star = rt.CreateObject("starLook", &pickup);
  star.AddComponent<Spin>().degreesPerSecond = 120;
  // Five arms, each a box turned square-on in an arm squeezed thin: a
  // diamond from the middle out to the point.
  constexpr float kSize = 0.55f;
  for (int i = 0; i < 5; ++i) {
    GameObject& arm = rt.CreateObject("starArm", &star);
    arm.transform().SetLocalEulerAngles({0, 0, 72.0f * static_cast<float>(i)});
    arm.transform().SetLocalScale({0.42f, 1, 1});
    GameObject& tip = Part(rt, arm, "starPoint", {0, kSize * 0.5f, 0},
                           {kSize * 0.7071f, kSize * 0.7071f, 0.22f}, kGold);
    tip.transform().SetLocalEulerAngles({0, 0, 45});
  }
  Part(rt, star, "starHeart", {0, 0, 0}, {0.3f, 0.3f, 0.26f}, Color::Hex(0xffd84a))
      .transform()
      .SetLocalEulerAngles({0, 0, 18});
}

void AddCoinLooks(Runtime& rt, GameObject& pickup) {
  GameObject& coin = rt.CreateObject("coinLook", &pickup);
  coin.AddComponent<Spin>().degreesPerSecond = 150;
  // Standing on its rim: a dark gold rim and a bright face on each side,
  // discs just off the rim's caps (a street holds twenty coins: a face as
  // a cylinder through the rim was twice the triangles).
  constexpr float kThick = 0.12f;
  Part(rt, coin, "coinRim", {}, {0.9f, kThick, 0.9f}, kGoldDark, Shape::kCylinder)
      .transform()
      .SetLocalEulerAngles({90, 0, 0});
  for (float side : {1.0f, -1.0f})
    Part(rt, coin, "coinFace", {0, 0, side * (kThick / 2 + 0.01f)}, {0.74f, 0.02f, 0.74f}, kGold,
         Shape::kDisc)
        .transform()
        .SetLocalEulerAngles({side * 90, 0, 0});
}

}  // namespace ps
