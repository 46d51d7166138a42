#include "autopilot/route.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/json_read.h"
#include "level/level_limits.h"

namespace ps::autopilot {
namespace {

using nlohmann::json;
namespace lim = level_limits;

bool Numbers(const json& a, std::size_t n) {
  if (!a.is_array() || a.size() != n) return false;
  for (const json& v : a)
    if (!v.is_number()) return false;
  return true;
}

// Every number of `a` within `r`, else the reason for the first that is not.
std::string OutOfRange(const json& a, json_read::Range r) {
  std::string why;
  for (const json& v : a)
    if (!json_read::Number(v, r, &why)) return why;
  return {};
}

RouteRead Fail(std::string why) {
  RouteRead r;
  r.error = std::move(why);
  return r;
}

}  // namespace

RouteRead ParseRoute(std::string_view levelJson) {
  json_read::Parsed parsed = json_read::Parse(levelJson);
  if (!parsed.ok()) return Fail(parsed.error);
  const json& root = parsed.value;
  if (!root.is_object()) return Fail("not a JSON object");
  if (!root.contains("route")) return Fail("no route");
  const json& list = root["route"];
  if (!list.is_array() || list.empty()) return Fail("route is not a list of points");
  if (list.size() > lim::kRoutePoints)
    return Fail("route has more than " + std::to_string(lim::kRoutePoints) + " points");
  RouteRead out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    const std::string at = "route point " + std::to_string(i + 1);
    if (!p.is_object() || !p.contains("to") || !Numbers(p["to"], 2))
      return Fail(at + ": \"to\" is not [x, z]");
    if (std::string why = OutOfRange(p["to"], lim::kCoordinate); !why.empty())
      return Fail(at + ": \"to\": " + why);
    const std::string gear =
        p.contains("gear") && p["gear"].is_string() ? p["gear"].get<std::string>() : "";
    if (gear != "D" && gear != "R") return Fail(at + ": \"gear\" is not \"D\" or \"R\"");
    out.route.points.push_back({{p["to"][0].get<float>(), p["to"][1].get<float>()}, gear == "R"});
  }
  if (root.contains("bay")) {
    const json& b = root["bay"];
    if (!b.is_object() || !b.contains("position") || !Numbers(b["position"], 3) ||
        !b.contains("heading") || !b["heading"].is_number())
      return Fail("bay is not {\"position\": [x, y, z], \"heading\": degrees}");
    if (std::string why = OutOfRange(b["position"], lim::kCoordinate); !why.empty())
      return Fail("bay: \"position\": " + why);
    if (std::string why; !json_read::Number(b["heading"], lim::kHeading, &why))
      return Fail("bay: \"heading\": " + why);
    const json& p = b["position"];
    out.route.bay =
        Bay{{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}, b["heading"].get<float>()};
  }
  return out;
}

RouteRead LoadRoute(const std::string& path) {
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (!text) return Fail(path + ": " + why);
  RouteRead r = ParseRoute(*text);
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

std::string LevelFilePath(const std::string& contentDir, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.json", level);
  return contentDir + "/levels/" + name;
}

}  // namespace ps::autopilot
