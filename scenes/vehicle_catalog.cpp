#include "scenes/vehicle_catalog.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/log.h"
#include "scenes/placeholder_world.h"

namespace ps {
namespace {

using nlohmann::json;

constexpr unsigned kRallyColours[] = {0xd63b2f, 0x2f6fd6, 0xe0b020, 0x2fa84f,
                                      0x8e44ad, 0xe67e22, 0xecf0f1};
constexpr unsigned kRetroColours[] = {0x6fb7b7, 0xc0392b, 0xf5d76e, 0x34495e, 0x95a5a6};

std::vector<VehicleSpec> DefaultFamily(const char* family, const unsigned* colours, int count) {
  std::vector<VehicleSpec> out(1);
  for (int n = 1; n <= count; ++n) {
    VehicleSpec s;
    s.name = family + std::to_string(n);
    s.look.body = Color::Hex(colours[n - 1]);
    out.push_back(s);
  }
  return out;
}

// Thrown for a bad field; the vehicle then keeps its defaults.
struct BadField {
  std::string why;
};

float Positive(const json& v, const char* key, float fallback) {
  if (!v.contains(key)) return fallback;
  const json& f = v[key];
  if (!f.is_number() || !(f.get<float>() > 0))
    throw BadField{std::string(key) + " is not a positive number"};
  return f.get<float>();
}

float NonNegative(const json& v, const char* key, float fallback) {
  if (!v.contains(key)) return fallback;
  const json& f = v[key];
  if (!f.is_number() || f.get<float>() < 0)
    throw BadField{std::string(key) + " is not a number from 0"};
  return f.get<float>();
}

Color ColourOf(const json& v, const char* key, Color fallback) {
  if (!v.contains(key)) return fallback;
  const json& f = v[key];
  std::string s = f.is_string() ? f.get<std::string>() : "";
  if (s.size() != 7 || s[0] != '#') throw BadField{std::string(key) + " is not \"#rrggbb\""};
  char* end = nullptr;
  unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
  if (*end != '\0') throw BadField{std::string(key) + " is not \"#rrggbb\""};
  return Color::Hex(static_cast<unsigned>(rgb));
}

Vec3 SizeOf(const json& v, const char* key, Vec3 fallback) {
  if (!v.contains(key)) return fallback;
  const json& f = v[key];
  if (!f.is_array() || f.size() != 3) throw BadField{std::string(key) + " is not [x, y, z]"};
  float c[3];
  for (int i = 0; i < 3; ++i) {
    if (!f[i].is_number() || !(f[i].get<float>() > 0))
      throw BadField{std::string(key) + " is not three positive numbers"};
    c[i] = f[i].get<float>();
  }
  return {c[0], c[1], c[2]};
}

DriveWheels DriveOf(const json& v, DriveWheels fallback) {
  if (!v.contains("drive")) return fallback;
  const json& f = v["drive"];
  std::string s = f.is_string() ? f.get<std::string>() : "";
  if (s == "front") return DriveWheels::kFront;
  if (s == "rear") return DriveWheels::kRear;
  if (s == "all") return DriveWheels::kAll;
  throw BadField{"drive is not \"front\", \"rear\" or \"all\""};
}

VehicleSpec ReadVehicle(const json& v, VehicleSpec s) {
  if (!v.is_object()) throw BadField{"not an object"};
  if (v.contains("name")) {
    if (!v["name"].is_string()) throw BadField{"name is not text"};
    s.name = v["name"].get<std::string>();
  }
  s.look.body = ColourOf(v, "body", s.look.body);
  s.look.cabin = ColourOf(v, "cabin", s.look.cabin);
  VehicleTuning& t = s.tuning;
  t.mass = Positive(v, "mass", t.mass);
  t.engineForce = Positive(v, "engineForce", t.engineForce);
  t.brakeForce = Positive(v, "brakeForce", t.brakeForce);
  t.handbrakeForce = Positive(v, "handbrakeForce", t.handbrakeForce);
  t.topSpeed = Positive(v, "topSpeed", t.topSpeed);
  t.reverseTopSpeed = Positive(v, "reverseTopSpeed", t.reverseTopSpeed);
  t.boostFactor = Positive(v, "boostFactor", t.boostFactor);
  t.rollingResistance = NonNegative(v, "rollingResistance", t.rollingResistance);
  t.drive = DriveOf(v, t.drive);
  t.frictionSlip = Positive(v, "frictionSlip", t.frictionSlip);
  t.handbrakeFrictionSlip = Positive(v, "handbrakeFrictionSlip", t.handbrakeFrictionSlip);
  t.suspensionStiffness = Positive(v, "suspensionStiffness", t.suspensionStiffness);
  t.suspensionCompression = Positive(v, "suspensionCompression", t.suspensionCompression);
  t.suspensionDamping = Positive(v, "suspensionDamping", t.suspensionDamping);
  t.suspensionRestLength = Positive(v, "suspensionRestLength", t.suspensionRestLength);
  t.maxSuspensionTravel = Positive(v, "maxSuspensionTravel", t.maxSuspensionTravel);
  t.rollInfluence = NonNegative(v, "rollInfluence", t.rollInfluence);
  t.wheelRadius = Positive(v, "wheelRadius", t.wheelRadius);
  t.maxSteerAngle = Positive(v, "maxSteerAngle", t.maxSteerAngle);
  t.highSpeedSteerFactor = Positive(v, "highSpeedSteerFactor", t.highSpeedSteerFactor);
  t.steerSpeed = Positive(v, "steerSpeed", t.steerSpeed);
  t.bodySize = SizeOf(v, "bodySize", t.bodySize);
  t.bodyHeight = Positive(v, "bodyHeight", t.bodyHeight);
  t.wheelbase = Positive(v, "wheelbase", t.wheelbase);
  t.track = Positive(v, "track", t.track);
  return s;
}

void ReadFamily(const json& root, const char* family, std::vector<VehicleSpec>& specs,
                std::string_view source) {
  const std::string where = std::string(source) + ": " + family;
  if (!root.contains(family) || !root[family].is_array()) {
    log::ErrorOnce(where, where + " is missing; using the default tuning");
    return;
  }
  const json& list = root[family];
  const std::size_t count = specs.size() - 1;
  if (list.size() != count)
    log::ErrorOnce(where + " count", where + " lists " + std::to_string(list.size()) +
                                         " vehicles, not " + std::to_string(count) +
                                         "; the others keep the default tuning");
  for (std::size_t n = 1; n <= count && n <= list.size(); ++n) {
    try {
      specs[n] = ReadVehicle(list[n - 1], specs[n]);
    } catch (const BadField& bad) {
      const std::string key = where + " " + std::to_string(n);
      log::ErrorOnce(key, key + ": " + bad.why + "; using the default tuning");
    }
  }
}

}  // namespace

const VehicleSpec& VehicleCatalog::Get(int family, int number) const {
  const std::vector<VehicleSpec>& list = family == 2 ? retro : rally;
  if (number < 1 || number >= static_cast<int>(list.size())) return list.at(1);
  return list[static_cast<std::size_t>(number)];
}

VehicleCatalog DefaultVehicleCatalog() {
  VehicleCatalog c;
  c.rally = DefaultFamily("rally", kRallyColours, kRallyCount);
  c.retro = DefaultFamily("retro", kRetroColours, kRetroCount);
  return c;
}

VehicleCatalog ParseVehicleCatalog(std::string_view text, std::string_view source) {
  VehicleCatalog c = DefaultVehicleCatalog();
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    log::ErrorOnce(source, std::string(source) + " is not a JSON object; using the default tuning");
    return c;
  }
  ReadFamily(root, "rally", c.rally, source);
  ReadFamily(root, "retro", c.retro, source);
  return c;
}

VehicleCatalog LoadVehicleCatalog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::ErrorOnce(path, path + " cannot be read; using the default tuning");
    return DefaultVehicleCatalog();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseVehicleCatalog(text.str(), path);
}

std::string ContentDir() {
  const char* dir = std::getenv("PARKSHIFT_CONTENT");
  if (dir && *dir) return dir;
  return PARKSHIFT_CONTENT_DIR;
}

const VehicleCatalog& SharedVehicleCatalog() {
  static const VehicleCatalog catalog = LoadVehicleCatalog(ContentDir() + "/vehicles.json");
  return catalog;
}

}  // namespace ps
