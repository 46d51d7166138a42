#include "scenes/vehicle_model.h"

#include <algorithm>
#include <cmath>

#include "core/game_object.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"
#include "scenes/mesh_object.h"
#include "vehicle/vehicle_lights.h"

namespace ps {
namespace {

using Shape = MeshRenderer::Shape;

constexpr Color kGlass = Color::Hex(0x2a3a4a);
constexpr Color kTrim = Color::Hex(0x2b2f36);
constexpr Color kDark = Color::Hex(0x18191c);
constexpr Color kChrome = Color::Hex(0xd9dde2);
constexpr Color kPlate = Color::Hex(0xeeeee6);
// Lamps are brighter than white so they stay bright on a face turned from
// the sun: the light only scales a colour, and the result is clamped.
constexpr Color kHeadlight{1.6f, 1.55f, 1.3f, 1};
constexpr Color kBrakeOff = Color::Hex(0x7a1512);
constexpr Color kBrakeOn{2.6f, 0.18f, 0.12f, 1};
constexpr Color kReverseOff = Color::Hex(0x9a9ea4);
constexpr Color kReverseOn{2.2f, 2.2f, 2.1f, 1};

// Parts in the vehicle's space; heights are above the ground.
class Kit {
  static constexpr float kMarkThickness = 0.02f;

 public:
  Kit(Runtime& rt, GameObject& parent, float ground) : rt_(rt), parent_(parent), ground_(ground) {}

  GameObject& Box(const char* name, Vec3 centre, Vec3 size, Color c, Shape shape = Shape::kBox) {
    return MeshObject(rt_, &parent_,
                      {.name = name,
                       .position = {centre.x, ground_ + centre.y, centre.z},
                       .size = size,
                       .color = c,
                       .shape = shape});
  }
  GameObject& Ball(const char* name, Vec3 centre, Vec3 size, Color c) {
    return Box(name, centre, size, c, Shape::kSphere);
  }
  // A cylinder lying across the vehicle (along x) or along it (z).
  GameObject& Across(const char* name, Vec3 centre, float diameter, float length, Color c) {
    GameObject& o = Box(name, centre, {diameter, length, diameter}, c, Shape::kCylinder);
    o.transform().SetLocalEulerAngles({0, 0, 90});
    return o;
  }
  GameObject& Along(const char* name, Vec3 centre, float diameter, float length, Color c) {
    GameObject& o = Box(name, centre, {diameter, length, diameter}, c, Shape::kCylinder);
    o.transform().SetLocalEulerAngles({90, 0, 0});
    return o;
  }
  GameObject& Slope(const char* name, Vec2 top, Vec2 bottom, float width, float thickness,
                    Color c) {
    return SlopedBox(rt_, parent_, name, {top.x, ground_ + top.y}, {bottom.x, ground_ + bottom.y},
                     width, thickness, c);
  }
  // A flat mark facing forward (`facing` 1) or back (-1): two triangles
  // where a box is twelve.
  MeshRenderer* Face(const char* name, Vec3 centre, float width, float height, float facing,
                     Color c) {
    // Planes are flat: the thickness only keeps the part's box near it.
    GameObject& o = Box(name, centre, {width, kMarkThickness, height}, c, Shape::kPlane);
    o.transform().SetLocalEulerAngles({facing > 0 ? 90.0f : -90.0f, 0, 0});
    return o.GetComponent<MeshRenderer>();
  }
  // Left and right marks facing out, `size.x` apart: what a box wider than
  // the body shows of itself from outside, without its faces hidden inside
  // the body, which the software renderer would rasterise all the same.
  void Sides(const char* name, Vec3 centre, Vec3 size, Color c) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject& o = Box(name, {centre.x + side * size.x / 2, centre.y, centre.z},
                          {size.y, kMarkThickness, size.z}, c, Shape::kPlane);
      o.transform().SetLocalEulerAngles({0, 0, side > 0 ? -90.0f : 90.0f});
    }
  }
  // Left and right twin marks at ±x facing forward or back.
  void FacePair(const char* name, Vec3 centre, float width, float height, float facing, Color c,
                MeshRenderer** out = nullptr) {
    for (float side : {-1.0f, 1.0f}) {
      MeshRenderer* m = Face(name, {centre.x * side, centre.y, centre.z}, width, height, facing, c);
      if (out) *out++ = m;
    }
  }
  // Left and right twins at ±x.
  void Pair(const char* name, Vec3 centre, Vec3 size, Color c, MeshRenderer** out = nullptr) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject& o = Box(name, {centre.x * side, centre.y, centre.z}, size, c);
      if (out) *out++ = o.GetComponent<MeshRenderer>();
    }
  }

 private:
  Runtime& rt_;
  GameObject& parent_;
  float ground_;
};

struct Lamps {
  MeshRenderer* brake[2] = {nullptr, nullptr};
  MeshRenderer* reverse[2] = {nullptr, nullptr};
};

// A modern body: the lower body to the belt line, a cabin with a raked
// windscreen and rear window, z as shares of the length from the middle.
struct Modern {
  float belt, roof;             // m above the ground
  float screenFoot, roofFront;  // windscreen from its foot on the bonnet to the roof
  float roofBack, rearFoot;     // rear window from the roof down to its foot
};

Modern ProfileOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::kHatch:
      return {1.0f, 1.5f, 0.22f, 0.02f, -0.40f, -0.47f};
    case BodyStyle::kCoupe:
      return {0.95f, 1.34f, 0.22f, -0.02f, -0.16f, -0.44f};
    case BodyStyle::kSuv:
      return {1.15f, 1.8f, 0.28f, 0.12f, -0.45f, -0.48f};
    case BodyStyle::kPickup:
      return {1.1f, 1.74f, 0.28f, 0.12f, -0.08f, -0.1f};
    case BodyStyle::kEstate:
      return {1.0f, 1.47f, 0.23f, 0.05f, -0.44f, -0.48f};
    case BodyStyle::kSuper:
      return {0.86f, 1.17f, 0.3f, 0.06f, -0.12f, -0.38f};
    default:  // a three-box saloon
      return {1.0f, 1.43f, 0.23f, 0.04f, -0.2f, -0.32f};
  }
}

// `full`: every part; without it (parked cars, many to a street) only what
// reads from a few metres off.
void ModernBody(Kit& k, const BodyFrame& f, const VehicleLook& look, Lamps& lamps, float scale,
                bool full) {
  const Modern p = ProfileOf(look.style);
  const float W = f.width, L = f.length, h = L / 2;
  const float sill = f.wheelRadius + 0.06f * scale;
  const float belt = p.belt * scale, roof = p.roof * scale;
  const float cabW = W * 0.84f;
  const Color body = look.body, second = look.cabin;
  const bool suv = look.style == BodyStyle::kSuv, pickup = look.style == BodyStyle::kPickup;

  k.Box("bodyLower", {0, (sill + belt) / 2, 0}, {W, belt - sill, L - 0.1f}, body);
  // Wheel wells: one dark box an axle shows on both sides behind the tyres.
  for (float z : {f.axle, -f.axle}) {
    if (!full) break;
    k.Sides("wheelArch", {0, sill + f.wheelRadius * 0.45f, z},
            {W + 0.02f, f.wheelRadius * 1.0f, f.wheelRadius * 2.5f}, kDark);
  }
  if (suv || pickup)  // rugged cladding along the sills
    k.Sides("cladding", {0, sill + 0.07f, 0}, {W + 0.03f, 0.14f, L * 0.6f}, kTrim);

  const float zf = p.roofFront * L, zb = p.roofBack * L;
  k.Box("cabin", {0, (belt + roof) / 2, (zf + zb) / 2}, {cabW, roof - belt, zf - zb}, body);
  const float glassDepth = (roof - belt) * 0.95f;
  k.Slope("windscreen", {zf, roof}, {p.screenFoot * L, belt}, cabW - 0.02f, glassDepth, kGlass);
  k.Slope("rearWindow", {zb, roof}, {p.rearFoot * L, belt}, cabW - 0.02f, glassDepth, kGlass);
  k.Sides("sideWindows", {0, (belt + roof) / 2 + 0.005f, (zf + zb) / 2},
          {cabW + 0.03f, (roof - belt) - 0.13f, (zf - zb) - 0.12f}, kGlass);
  if (!full) {
    const float front = h - 0.05f, back = -h + 0.05f;
    for (float side : {-1.0f, 1.0f}) {
      k.Face("headlight", {side * (W / 2 - 0.24f), belt - 0.11f, front + 0.01f}, 0.36f, 0.12f, 1,
             kHeadlight);
      k.Face("brakeLight", {side * (W / 2 - 0.2f), belt - 0.1f, back - 0.01f}, 0.32f, 0.13f, -1,
             kBrakeOff);
    }
    k.Box("bumpers", {0, sill + 0.1f, 0}, {W + 0.04f, 0.2f, L + 0.04f}, kTrim);
    return;
  }
  k.Sides("pillarB", {0, (belt + roof) / 2, (zf + zb) / 2 + (zf - zb) * 0.08f},
          {cabW + 0.05f, roof - belt, 0.1f}, body);
  if (zf - zb > 2.1f)  // long cabins have a third pillar
    k.Sides("pillarC", {0, (belt + roof) / 2, zb + (zf - zb) * 0.2f},
            {cabW + 0.05f, roof - belt, 0.1f}, body);
  k.Box("roof", {0, roof, (zf + zb) / 2}, {cabW + 0.02f, 0.05f, (zf - zb) + 0.02f}, second);
  k.Pair("mirror", {cabW / 2 + 0.09f, belt + 0.1f, p.screenFoot * L - 0.15f}, {0.16f, 0.1f, 0.12f},
         body);

  // The front: lamps, grille, bumper and plate.
  const float front = h - 0.05f;
  k.FacePair("headlight", {W / 2 - 0.24f, belt - 0.11f, front + 0.01f}, 0.36f, 0.12f, 1,
             kHeadlight);
  k.Face("grille", {0, belt - 0.15f, front + 0.01f}, W * 0.36f, 0.14f, 1, kDark);
  k.Box("bumperFront", {0, sill + 0.1f, h - 0.02f}, {W + 0.04f, 0.2f, 0.16f}, kTrim);
  k.Face("plateFront", {0, sill + 0.1f, h + 0.065f}, 0.46f, 0.11f, 1, kPlate);
  // The back: brake and reversing lamps, bumper and plate.
  const float back = -h + 0.05f;
  k.FacePair("brakeLight", {W / 2 - 0.2f, belt - 0.1f, back - 0.01f}, 0.32f, 0.13f, -1, kBrakeOff,
             lamps.brake);
  k.FacePair("reverseLight", {W / 2 - 0.43f, belt - 0.1f, back - 0.01f}, 0.12f, 0.09f, -1,
             kReverseOff, lamps.reverse);
  k.Box("bumperBack", {0, sill + 0.1f, -h + 0.02f}, {W + 0.04f, 0.2f, 0.16f}, kTrim);
  k.Face("plateBack", {0, sill + 0.1f, -h - 0.065f}, 0.46f, 0.11f, -1, kPlate);

  switch (look.style) {
    case BodyStyle::kHatch:  // a roof spoiler over the hatch
      k.Box("spoiler", {0, roof + 0.01f, zb - 0.08f}, {cabW, 0.05f, 0.28f}, second);
      break;
    case BodyStyle::kCoupe:  // racing stripes over bonnet and roof, a ducktail
      for (float x : {-0.18f, 0.18f}) {
        k.Box("stripe", {x, belt + 0.004f, (h + p.screenFoot * L) / 2},
              {0.16f, 0.01f, h - p.screenFoot * L - 0.06f}, second);
        k.Box("stripe", {x, roof + 0.03f, (zf + zb) / 2}, {0.16f, 0.01f, zf - zb}, second);
      }
      k.Box("ducktail", {0, belt + 0.04f, -h + 0.14f}, {W * 0.9f, 0.08f, 0.22f}, kDark);
      break;
    case BodyStyle::kSuv:  // roof rails and a spare wheel on the tailgate
      k.Pair("roofRail", {cabW / 2 - 0.1f, roof + 0.07f, (zf + zb) / 2},
             {0.06f, 0.06f, (zf - zb) * 0.9f}, kDark);
      k.Box("spareWheel", {0, (sill + belt) / 2 + 0.1f, -h - 0.1f}, {0.6f, 0.6f, 0.2f}, kDark);
      k.Box("bullBar", {0, sill + 0.3f, h + 0.08f}, {W * 0.7f, 0.08f, 0.06f}, kChrome);
      break;
    case BodyStyle::kPickup: {  // the open bed behind the cab, a light bar on the roof
      const float bedFront = zb - 0.08f, bedLength = bedFront + h - 0.05f;
      const float wall = 0.32f, mid = bedFront - bedLength / 2;
      k.Pair("bedSide", {W / 2 - 0.05f, belt + wall / 2, mid}, {0.1f, wall, bedLength}, body);
      k.Box("tailgate", {0, belt + wall / 2, -h + 0.1f}, {W, wall, 0.1f}, body);
      k.Box("bedFloor", {0, belt + 0.01f, mid}, {W - 0.2f, 0.02f, bedLength - 0.1f}, kTrim);
      k.Box("lightBar", {0, roof + 0.08f, zf - 0.15f}, {cabW * 0.8f, 0.1f, 0.12f}, kDark);
      k.Pair("barLamp", {0.3f, roof + 0.08f, zf - 0.08f}, {0.22f, 0.07f, 0.02f}, kHeadlight);
      break;
    }
    case BodyStyle::kEstate:  // roof rails along the long roof
      k.Pair("roofRail", {cabW / 2 - 0.08f, roof + 0.06f, (zf + zb) / 2},
             {0.05f, 0.06f, (zf - zb) * 0.95f}, kChrome);
      break;
    case BodyStyle::kSuper: {  // a rear wing on posts and side intakes
      k.Pair("wingPost", {0.5f, belt + 0.14f, -h + 0.3f}, {0.06f, 0.28f, 0.12f}, kDark);
      k.Box("wing", {0, belt + 0.3f, -h + 0.28f}, {W * 0.98f, 0.05f, 0.4f}, second);
      k.Box("sideIntake", {0, (sill + belt) / 2, zb - 0.1f},
            {W + 0.02f, (belt - sill) * 0.5f, 0.6f}, kDark);
      k.Box("stripe", {0, belt + 0.004f, (h + p.screenFoot * L) / 2},
            {0.3f, 0.01f, h - p.screenFoot * L - 0.06f}, second);
      break;
    }
    default:  // a saloon: a lip on the boot
      k.Box("bootLip", {0, belt + 0.03f, -h + 0.12f}, {W * 0.8f, 0.04f, 0.14f}, second);
      break;
  }
}

// A rounded classic: the body's ends round, wings over the wheels, a
// domed glasshouse under its roof, chrome bumpers and round lamps.
struct Classic {
  float belt;         // m above the ground
  float cabinHeight;  // of the dome above the belt
  float cabinLength;  // share of the length
  float cabinAt;      // its middle, share of the length from the middle
  bool grille, fins, whitewalls;
};

Classic ClassicOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::kBeetle:
      return {1.0f, 0.58f, 0.56f, -0.06f, false, false, false};
    case BodyStyle::kCruiser:
      return {0.98f, 0.46f, 0.4f, -0.06f, true, true, true};
    case BodyStyle::kFastback:
      return {0.95f, 0.5f, 0.56f, -0.14f, true, false, false};
    case BodyStyle::kGrand:
      return {1.02f, 0.52f, 0.42f, -0.1f, true, false, true};
    default:  // the upright saloon
      return {1.02f, 0.6f, 0.42f, -0.08f, true, false, false};
  }
}

void ClassicBody(Kit& k, const BodyFrame& f, const VehicleLook& look, Lamps& lamps) {
  const Classic p = ClassicOf(look.style);
  const float W = f.width * 0.94f, L = f.length, h = L / 2;
  const float sill = f.wheelRadius + 0.02f, belt = p.belt;
  const float tall = belt - sill;
  const Color body = look.body, second = look.cabin;

  // Round at both ends: a box between two cylinders lying across.
  k.Box("bodyMiddle", {0, (sill + belt) / 2, 0}, {W, tall, L - tall}, body);
  for (float side : {-1.0f, 1.0f})
    k.Across("bodyEnd", {0, (sill + belt) / 2, side * (h - tall / 2)}, tall, W, body);
  k.Box("wheelArch", {0, sill + 0.02f, 0}, {W + 0.02f, 0.06f, L * 0.5f}, kDark);
  for (float z : {f.axle, -f.axle})
    for (float side : {-1.0f, 1.0f})
      k.Ball("wing", {side * (f.width / 2 - 0.12f), sill + 0.2f, z},
             {0.42f, 0.62f, f.wheelRadius * 3.4f}, body);

  const float zc = p.cabinAt * L, lc = p.cabinLength * L, hc = p.cabinHeight;
  k.Ball("glasshouse", {0, belt - 0.02f, zc}, {W * 0.8f, hc * 2, lc}, kGlass);
  k.Ball("roof", {0, belt + hc * 0.42f, zc - lc * 0.02f}, {W * 0.83f, hc * 1.24f, lc * 0.84f},
         second);
  if (look.style == BodyStyle::kFastback)  // the roof runs down to the tail
    k.Slope("fastback", {zc - lc * 0.2f, belt + hc * 0.92f}, {-h + 0.2f, belt}, W * 0.62f, 0.5f,
            second);

  // Round headlamps in the wings, chrome bumpers, the grille.
  for (float side : {-1.0f, 1.0f})
    k.Along("headlight",
            {side * (f.width / 2 - 0.16f), sill + 0.36f, f.axle + f.wheelRadius * 1.5f}, 0.22f,
            0.12f, kHeadlight);
  if (p.grille)
    k.Box("grille", {0, (sill + belt) / 2 + 0.02f, h - 0.02f}, {W * 0.34f, tall * 0.6f, 0.06f},
          kChrome);
  for (float side : {-1.0f, 1.0f})
    k.Across("bumper", {0, sill + 0.02f, side * (h + 0.02f)}, 0.13f, W + 0.06f, kChrome);
  k.Box("plateBack", {0, sill + 0.16f, -h - 0.01f}, {0.4f, 0.1f, 0.03f}, kPlate);
  k.Pair("brakeLight", {W / 2 - 0.2f, belt - 0.12f, -h + 0.03f}, {0.18f, 0.14f, 0.06f}, kBrakeOff,
         lamps.brake);
  k.Pair("reverseLight", {W / 2 - 0.4f, belt - 0.14f, -h + 0.01f}, {0.1f, 0.08f, 0.06f},
         kReverseOff, lamps.reverse);
  if (p.fins)
    for (float side : {-1.0f, 1.0f}) {
      GameObject& fin =
          k.Slope("tailFin", {-h + 0.9f, belt}, {-h + 0.05f, belt + 0.28f}, 0.08f, 0.2f, body);
      const Vec3 at = fin.transform().localPosition();
      fin.transform().SetLocalPosition({side * (W / 2 - 0.06f), at.y, at.z});
    }
  if (look.style == BodyStyle::kSaloon || look.style == BodyStyle::kGrand)
    k.Pair("runningBoard", {W / 2 + 0.02f, sill + 0.02f, 0}, {0.2f, 0.05f, f.axle * 2 - 0.9f},
           kTrim);
  if (look.style == BodyStyle::kGrand)
    k.Box("mascot", {0, belt + 0.06f, h - 0.25f}, {0.05f, 0.12f, 0.16f}, kChrome);
}

bool Classic(BodyStyle s) { return s >= BodyStyle::kBeetle; }

}  // namespace

GameObject& SlopedBox(Runtime& rt, GameObject& parent, const char* name, Vec2 top, Vec2 bottom,
                      float width, float thickness, Color color) {
  const Vec2 d{bottom.x - top.x, bottom.y - top.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The box's z runs along the face; its y is the face's normal, turned
  // to look up, and the box lies on the side away from it.
  Vec2 up{-d.y / length, d.x / length};
  if (up.y < 0) up = {-up.x, -up.y};
  const Vec2 mid{(top.x + bottom.x) / 2 - up.x * thickness / 2,
                 (top.y + bottom.y) / 2 - up.y * thickness / 2};
  GameObject& o = MeshObject(rt, &parent,
                             {.name = name,
                              .position = {0, mid.y, mid.x},
                              .size = {width, thickness, length},
                              .color = color});
  o.transform().SetLocalRotation(Quat::AngleAxis(std::atan2(-d.y, d.x) * kRad2Deg, {1, 0, 0}));
  return o;
}

BodyFrame FrameOf(const VehicleTuning& t) {
  return {.width = t.bodySize.x,
          .length = t.bodySize.z,
          .ground = -t.suspensionRestLength - t.wheelRadius,
          .axle = t.wheelbase / 2,
          .wheelRadius = t.wheelRadius,
          .track = t.track};
}

GameObject& AddBodyModel(Runtime& rt, GameObject& car, const BodyFrame& frame,
                         const VehicleLook& look) {
  GameObject& model = rt.CreateObject("model", &car);
  Kit kit(rt, model, frame.ground);
  Lamps lamps;
  if (Classic(look.style))
    ClassicBody(kit, frame, look, lamps);
  else
    ModernBody(kit, frame, look, lamps, 1, true);
  auto& lights = car.AddComponent<VehicleLights>();
  for (MeshRenderer* m : lamps.brake)
    if (m) lights.brake.push_back({m, kBrakeOff, kBrakeOn});
  for (MeshRenderer* m : lamps.reverse)
    if (m) lights.reverse.push_back({m, kReverseOff, kReverseOn});
  return model;
}

void AddParkedCarModel(Runtime& rt, GameObject& parent, Vec3 size, Color body, BodyStyle style) {
  const BodyFrame f{.width = size.x,
                    .length = size.z,
                    .ground = 0,
                    .axle = size.z * 0.31f,
                    .wheelRadius = std::min(0.34f, size.y * 0.24f),
                    .track = size.x * 0.86f};
  const VehicleLook look{.body = body, .cabin = body, .style = style};
  Kit kit(rt, parent, 0);
  Lamps unused;
  // Scaled so the roof meets the box's top.
  ModernBody(kit, f, look, unused, size.y / ProfileOf(style).roof, false);
  // A box an axle shows the tyres on both sides under the wheel wells.
  const float d = f.wheelRadius * 1.8f;
  for (float z : {f.axle, -f.axle})
    kit.Box("wheels", {0, f.wheelRadius * 0.9f, z}, {size.x + 0.04f, d, d}, kDark);
}

}  // namespace ps
