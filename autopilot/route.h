// A level's reference route as its file gives it: world x/z points in order
// from the spawn, each reached in D or R, and the bay when there is one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace ps::autopilot {

struct RoutePoint {
  Vec2 to;  // world x, z
  bool reverse = false;
};

struct Bay {
  Vec3 position;
  float heading = 0;  // degrees, 0 is +z
};

struct Route {
  std::vector<RoutePoint> points;
  std::optional<Bay> bay;
};

struct RouteRead {
  Route route;
  std::string error;  // empty when the route was read
  bool ok() const { return error.empty(); }
};

// The "route" and "bay" of a level file's text; a missing or empty route is an error.
RouteRead ParseRoute(std::string_view levelJson);
RouteRead LoadRoute(const std::string& path);
// "<contentDir>/levels/levelNN.json".
std::string LevelFilePath(const std::string& contentDir, int level);

}  // namespace ps::autopilot
