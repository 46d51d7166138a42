/*
 * Builds the vehicle catalog by laying JSON over built-in defaults, so a complete catalog comes
 * back whatever state the file is in. Loading reads the text, parsing starts from the default
 * catalog, and ReadFamily then replaces vehicles one at a time. The field readers return the
 * present value for a missing key and throw BadField for a bad one; ReadFamily catches that per
 * vehicle, logs it and goes on to the next. SharedVehicleCatalog runs this path once and hands out
 * the result.
 */
#include "scenes/vehicle_catalog.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "core/json_read.h"
#include "core/log.h"
#include "scenes/placeholder_world.h"

namespace ps {
namespace {

using nlohmann::json;

// Entry n - 1 belongs to vehicle n, and a family's colour, style and rim tables go in step: rally1
// is a hatch in 0xd63b2f with 0xc8ccd2 rims. A new vehicle needs an entry in all three.
constexpr unsigned kRallyColours[] = {0xd63b2f, 0x2f6fd6, 0xe0b020, 0x2fa84f,
                                      0x8e44ad, 0xe67e22, 0xecf0f1};
constexpr unsigned kRetroColours[] = {0x6fb7b7, 0xc0392b, 0xf5d76e, 0x34495e, 0x95a5a6};
// Each model its own body style and rims: the player tells them apart by
// shape before colour.
constexpr BodyStyle kRallyStyles[] = {BodyStyle::kHatch,  BodyStyle::kCoupe, BodyStyle::kSuv,
                                      BodyStyle::kPickup, BodyStyle::kSedan, BodyStyle::kEstate,
                                      BodyStyle::kSuper};
constexpr BodyStyle kRetroStyles[] = {BodyStyle::kBeetle, BodyStyle::kCruiser, BodyStyle::kSaloon,
                                      BodyStyle::kFastback, BodyStyle::kGrand};
constexpr unsigned kRallyRims[] = {0xc8ccd2, 0x2b2f36, 0xf2f2f2, 0x8a8f96,
                                   0xd4af37, 0x2b2f36, 0x1b1b1d};
constexpr unsigned kRetroRims[] = {0xeeeeee, 0xd9dde2, 0x5a3e2b, 0xd9dde2, 0xd9dde2};

// The list starts with one blank entry so that a vehicle's number is its index. Each table must
// hold at least `count` entries, since they are read by plain pointer.
std::vector<CatalogVehicle> DefaultFamily(const char* family, const unsigned* colours,
                                          const BodyStyle* styles, const unsigned* rims,
                                          int count) {
  std::vector<CatalogVehicle> out(1);
  for (int n = 1; n <= count; ++n) {
    CatalogVehicle s;
    s.name = family + std::to_string(n);
    s.look.body = Color::Hex(colours[n - 1]);
    s.look.style = styles[n - 1];
    s.look.rims = Color::Hex(rims[n - 1]);
    out.push_back(s);
  }
  return out;
}

// Thrown for a bad field; the vehicle then keeps its defaults.
struct BadField {
  // Path inside the vehicle, such as "mass" or "bodySize[1]"; empty when the vehicle itself is not
  // an object.
  std::string field;
  std::string why;
};

// Ties a JSON key to the tuning member it fills, so one loop in ReadVehicle reads every number and
// a new one needs only a row in the table.
struct TuningField {
  const char* key;
  float VehicleTuning::*value;
  json_read::Range range;
};

// Every number with room around what a car needs: a heavier, faster or
// larger value is a typing slip, and an infinity would reach the physics.
constexpr TuningField kTuningFields[] = {
    {"mass", &VehicleTuning::mass, {200, 10000}},
    {"engineForce", &VehicleTuning::engineForce, {100, 100000}},
    {"brakeForce", &VehicleTuning::brakeForce, {100, 100000}},
    {"handbrakeForce", &VehicleTuning::handbrakeForce, {100, 100000}},
    {"topSpeed", &VehicleTuning::topSpeed, {5, 400}},
    {"reverseTopSpeed", &VehicleTuning::reverseTopSpeed, {1, 100}},
    {"boostFactor", &VehicleTuning::boostFactor, {1, 4}},
    {"rollingResistance", &VehicleTuning::rollingResistance, {0, 1}},
    {"frictionSlip", &VehicleTuning::frictionSlip, {0.1, 20}},
    {"handbrakeFrictionSlip", &VehicleTuning::handbrakeFrictionSlip, {0.05, 20}},
    {"suspensionStiffness", &VehicleTuning::suspensionStiffness, {1, 500}},
    {"suspensionCompression", &VehicleTuning::suspensionCompression, {0.1, 50}},
    {"suspensionDamping", &VehicleTuning::suspensionDamping, {0.1, 50}},
    {"suspensionRestLength", &VehicleTuning::suspensionRestLength, {0.05, 2}},
    {"maxSuspensionTravel", &VehicleTuning::maxSuspensionTravel, {0.01, 2}},
    {"rollInfluence", &VehicleTuning::rollInfluence, {0, 2}},
    {"wheelRadius", &VehicleTuning::wheelRadius, {0.1, 2}},
    {"maxSteerAngle", &VehicleTuning::maxSteerAngle, {1, 80}},
    {"highSpeedSteerFactor", &VehicleTuning::highSpeedSteerFactor, {0.01, 1}},
    {"steerSpeed", &VehicleTuning::steerSpeed, {0.1, 50}},
    {"bodyHeight", &VehicleTuning::bodyHeight, {0.01, 3}},
    {"wheelbase", &VehicleTuning::wheelbase, {0.5, 10}},
    {"track", &VehicleTuning::track, {0.5, 5}},
};
constexpr json_read::Range kBodySize{0.3, 12};  // m, each of width, height, length

// A missing key is no error, but a key that is present must hold a number in range. The contains
// check has to come first: operator[] on a const json may not be given an absent key.
float NumberOf(const json& v, const char* key, json_read::Range range, float fallback) {
  if (!v.contains(key)) return fallback;
  std::string why;
  std::optional<float> f = json_read::Float(v[key], range, &why);
  if (!f) throw BadField{key, why};
  return *f;
}

Color ColourOf(const json& v, const char* key, Color fallback) {
  if (!v.contains(key)) return fallback;
  const json& f = v[key];
  // Anything but a string becomes "", which the length check below refuses before s[0] is looked
  // at.
  std::string s = f.is_string() ? f.get<std::string>() : "";
  if (s.size() != 7 || s[0] != '#') throw BadField{key, "expected \"#rrggbb\""};
  char* end = nullptr;
  unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
  // strtoul stops at the first character it cannot use, so "#12345g" leaves `end` on the g and is
  // refused.
  if (*end != '\0') throw BadField{key, "expected \"#rrggbb\""};
  return Color::Hex(static_cast<unsigned>(rgb));
}

// All three numbers must be given; one side cannot be changed alone. A bad element is named by its
// index, so a wrong height reports "bodySize[1]".
Vec3 SizeOf(const json& v, const char* key, Vec3 fallback) {
  if (!v.contains(key)) return fallback;
  const json& f = v[key];
  if (!f.is_array() || f.size() != 3) throw BadField{key, "expected [x, y, z]"};
  float c[3];
  for (std::size_t i = 0; i < 3; ++i) {
    std::string why;
    std::optional<float> x = json_read::Float(f[i], kBodySize, &why);
    if (!x) throw BadField{std::string(key) + "[" + std::to_string(i) + "]", why};
    c[i] = *x;
  }
  return {c[0], c[1], c[2]};
}

// The match is exact and case-sensitive: "Front" is refused, and so is a value that is not a
// string.
DriveWheels DriveOf(const json& v, DriveWheels fallback) {
  if (!v.contains("drive")) return fallback;
  const json& f = v["drive"];
  std::string s = f.is_string() ? f.get<std::string>() : "";
  if (s == "front") return DriveWheels::kFront;
  if (s == "rear") return DriveWheels::kRear;
  if (s == "all") return DriveWheels::kAll;
  throw BadField{"drive", "expected \"front\", \"rear\" or \"all\""};
}

// Works on its own copy `s`, so a throw halfway leaves the caller's entry untouched. A vehicle is
// therefore taken whole or not at all: a good mass is dropped too if its track is bad. Keys not
// asked for here are ignored, and style and rims stay as the defaults set them.
CatalogVehicle ReadVehicle(const json& v, CatalogVehicle s) {
  if (!v.is_object()) throw BadField{"", "expected an object"};
  if (v.contains("name")) {
    if (!v["name"].is_string()) throw BadField{"name", "expected a string"};
    s.name = v["name"].get<std::string>();
  }
  s.look.body = ColourOf(v, "body", s.look.body);
  s.look.cabin = ColourOf(v, "cabin", s.look.cabin);
  VehicleTuning& t = s.tuning;
  // The member is both fallback and target, so a number the file leaves out keeps its default.
  for (const TuningField& f : kTuningFields) t.*f.value = NumberOf(v, f.key, f.range, t.*f.value);
  t.drive = DriveOf(v, t.drive);
  t.bodySize = SizeOf(v, "bodySize", t.bodySize);
  return s;
}

// "file: field: reason; what happens", the form every content report uses.
std::string Report(std::string_view source, const std::string& field, const std::string& why,
                   const char* outcome) {
  return std::string(source) + ": " + field + ": " + why + "; " + outcome;
}

// Overlays one family's array on `vehicles`, which must already hold the defaults with the blank
// entry at 0. Without that entry the count below would wrap round.
void ReadFamily(const json& root, const char* family, std::vector<CatalogVehicle>& vehicles,
                std::string_view source) {
  const std::string where = std::string(source) + ": " + family;
  if (!root.contains(family) || !root[family].is_array()) {
    log::ErrorOnce(where,
                   Report(source, family, root.contains(family) ? "expected an array" : "missing",
                          "using the default tuning"));
    return;
  }
  const json& list = root[family];
  const std::size_t count = vehicles.size() - 1;
  // A wrong length is reported but not fatal: surplus entries are ignored, and vehicles past the
  // end of a short list are left alone.
  if (list.size() != count)
    log::ErrorOnce(where + " count", Report(source, family,
                                            "lists " + std::to_string(list.size()) +
                                                " vehicles, not " + std::to_string(count),
                                            "the others keep the default tuning"));
  // The file's array starts at 0 and vehicle numbers at 1, so list[0] fills vehicles[1].
  for (std::size_t n = 1; n <= count && n <= list.size(); ++n) {
    try {
      vehicles[n] = ReadVehicle(list[n - 1], vehicles[n]);
    } catch (const BadField& bad) {
      // The report uses the file's index, not the vehicle number: a bad mass in vehicle 3 of rally
      // reads "rally[2].mass". The log key adds the number, so two bad vehicles do not share one.
      std::string field = std::string(family) + "[" + std::to_string(n - 1) + "]";
      if (!bad.field.empty()) field += "." + bad.field;
      log::ErrorOnce(where + " " + std::to_string(n),
                     Report(source, field, bad.why, "using the default tuning"));
    }
  }
}

}  // namespace

// Any family other than 2 is read as rally. The lower bound is tested first, so the cast to an
// unsigned index never sees a negative number. The fallback at(1) needs a list with at least one
// real vehicle and throws on a shorter one.
const CatalogVehicle& VehicleCatalog::Get(int family, int number) const {
  const std::vector<CatalogVehicle>& list = family == 2 ? retro : rally;
  if (number < 1 || number >= static_cast<int>(list.size())) return list.at(1);
  return list[static_cast<std::size_t>(number)];
}

VehicleCatalog DefaultVehicleCatalog() {
  VehicleCatalog c;
  c.rally = DefaultFamily("rally", kRallyColours, kRallyStyles, kRallyRims, kRallyCount);
  c.retro = DefaultFamily("retro", kRetroColours, kRetroStyles, kRetroRims, kRetroCount);
  return c;
}

// Only text that does not parse, or a root that is not an object, gives up the whole file. Past
// that the families are read independently, so a broken "rally" does not affect "retro".
VehicleCatalog ParseVehicleCatalog(std::string_view text, std::string_view source) {
  VehicleCatalog c = DefaultVehicleCatalog();
  json_read::Parsed p = json_read::Parse(text);
  if (!p.ok() || !p.value.is_object()) {
    log::ErrorOnce(
        source, p.ok() ? Report(source, "(root)", "expected an object", "using the default tuning")
                       : Report(source, "(file)", p.error, "using the default tuning"));
    return c;
  }
  ReadFamily(p.value, "rally", c.rally, source);
  ReadFamily(p.value, "retro", c.retro, source);
  return c;
}

// An unreadable file is reported here under its path; otherwise the path goes on as the source
// name in the parser's reports.
VehicleCatalog LoadVehicleCatalog(const std::string& path) {
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (!text) {
    log::ErrorOnce(path, Report(path, "(file)", why, "using the default tuning"));
    return DefaultVehicleCatalog();
  }
  return ParseVehicleCatalog(*text, path);
}

const VehicleCatalog& SharedVehicleCatalog() {
  // A function-local static is initialised once, even when threads make the first call together.
  // Later calls return the same object, so changes to the file show only after a restart.
  static const VehicleCatalog catalog = LoadVehicleCatalog(ContentDir() + "/vehicles.json");
  return catalog;
}

}  // namespace ps
