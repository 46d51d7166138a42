// The route the autopilot drives: a level's reference route, world x/z
// points in order from the spawn, each reached in D or R, and the bay it
// parks in when there is one. Read from the level file by the game's own
// reader (levelfile/), so the autopilot drives exactly what the game plays.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levelfile/level.h"

namespace ps::autopilot {

using RoutePoint = levels::RouteStep;
using Bay = levels::Bay;

struct Route {
  std::vector<RoutePoint> points;
  std::optional<Bay> bay;  // none: the route crosses a finish line
};

Route RouteOf(const levels::Level& level);

struct RouteRead {
  Route route;
  std::optional<levels::Level> level;  // the whole level the route was read from
  std::string error;                   // "file: field: reason"; empty when the route was read
  bool ok() const { return error.empty(); }
};

// Level `level`'s file in `contentDir`, refused where the game refuses it.
RouteRead LoadRoute(const std::string& contentDir, int level);

}  // namespace ps::autopilot
