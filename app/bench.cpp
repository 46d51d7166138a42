#include "app/bench.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/session.h"
#include "scenes/placeholder_world.h"

namespace ps::app {
namespace {

double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  return 0;
}

}  // namespace

int RunBench(const Options& options, std::ostream& out, std::ostream& err) {
  double first = 0, slowest = 0, levelOnePhysics = 0, levelOneBullet = 0, levelOneWall = 0,
         levelOneHandlers = 0;
  int slowestLevel = 0, measured = 0, completed = 0, withoutRoute = 0;
  std::ostringstream quiet;  // the runs' own output is not the bench's
  // One unmeasured run of level 1 first: files, caches and the allocator warm
  // up there rather than in level 1's figure.
  for (int level = 0; level <= kLevelCount; ++level) {
    Options o = options;
    o.bench = false;
    o.autoplay = true;
    o.level = std::max(level, 1);
    o.family = 1;
    o.vehicle = 1;
    o.prefsPath.clear();
    AutoplayRun run = PlayWithAutopilot(o, quiet, err);
    if (level == 0) continue;
    if (run.outcome.reason == "no route") {
      ++withoutRoute;
      continue;
    }
    if (run.exitCode != kExitOk || run.wallSeconds <= 0) continue;
    ++measured;
    if (run.outcome.state == autopilot::Outcome::State::kCompleted) ++completed;
    double speed = run.simSeconds / run.wallSeconds;
    if (level == 1) {
      first = speed;
      levelOnePhysics = run.physicsSeconds;
      levelOneBullet = run.bulletSeconds;
      levelOneHandlers = run.handlerSeconds;
      levelOneWall = run.wallSeconds;
    }
    if (slowestLevel == 0 || speed < slowest) {
      slowest = speed;
      slowestLevel = level;
    }
  }
  if (first == 0) {
    err << "parkshift: --bench needs a route for level 1\n";
    return 1;
  }
  out << "sim_speed_x: " << first << "\n";
  out << "sim_speed_x_min: " << slowest << "\n";
  out << "sim_speed_x_min_level: " << slowestLevel << "\n";
  out << "levels_measured: " << measured << "\n";
  out << "levels_completed: " << completed << "\n";
  out << "levels_without_route: " << withoutRoute << "\n";
  if (levelOneBullet > 0) {
    out << "overhead_vs_bullet: " << (levelOnePhysics - levelOneHandlers) / levelOneBullet << "\n";
    out << "overhead_with_handlers_vs_bullet: " << levelOnePhysics / levelOneBullet << "\n";
    out << "game_vs_bullet: " << levelOneWall / levelOneBullet << "\n";
  }
  out << "overhead_vs_bullet_method: level 1, the wall time of every physics step (our sync, "
         "Bullet, the trigger overlaps, contacts and the delivery of events) less the time in "
         "the game's own event handlers, over that of Bullet's own stepSimulation in the same "
         "steps; overhead_with_handlers_vs_bullet: the same with the handlers' time left in; "
         "game_vs_bullet: the whole run (scene load and every frame) over the same\n";
  out << "peak_rss_mb: " << PeakRssMb() << "\n";
  return 0;
}

}  // namespace ps::app
