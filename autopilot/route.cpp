/*
 * Loads a level file and takes the route to drive from it, or an error text when there is no
 * level.
 */
#include "autopilot/route.h"

#include "levelfile/level_file.h"

namespace ps::autopilot {

Route RouteOf(const levels::Level& level) { return {level.route, level.bay}; }

RouteRead LoadRoute(const std::string& contentDir, int level) {
  RouteRead out;
  levels::ParseResult r = levels::ReadLevel(contentDir, level);
  if (r.level) {
    // Has to come before the level is moved out below.
    out.route = RouteOf(*r.level);
    out.level = std::move(r.level);
  } else {
    out.error = levels::Describe(levels::LevelPath(contentDir, level), r.problem);
  }
  return out;
}

}  // namespace ps::autopilot
