#include "app/bench.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/session.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "core/vehicle.h"
#include "platform/bullet_physics.h"
#include "scenes/placeholder_world.h"
#include "scenes/vehicle_builder.h"
#include "scenes/vehicle_catalog.h"

namespace ps::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBareFrames = 60 * 60;  // a minute of driving

// Wall seconds per simulated second of Bullet alone: the ground and one
// vehicle at full throttle, stepped in frames of 1/60 s as the game is.
double BareWorldCost() {
  BulletPhysics physics;
  Runtime rt;
  rt.SetPhysics(&physics);
  GameObject& ground = rt.CreateObject("ground");
  auto& box = ground.AddComponent<BoxCollider>();
  box.size = {4000, 1, 4000};
  box.center = {0, -0.5f, 0};
  const VehicleSpec& spec = SharedVehicleCatalog().Get(1, 1);
  GameObject& car = BuildDrivableVehicle(rt, "car", spec.tuning, spec.look);
  car.transform().SetPosition({0, 0.7f, 0});
  auto* vehicle = car.GetComponent<VehicleController>();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBareFrames; ++i) {
    vehicle->throttleInput = 1;
    rt.Tick(kStep);
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return wall / (kBareFrames * static_cast<double>(kStep));
}

double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  return 0;
}

}  // namespace

int RunBench(const Options& options, std::ostream& out, std::ostream& err) {
  double first = 0, slowest = 0, levelOneCost = 0;
  int slowestLevel = 0, measured = 0, completed = 0, withoutRoute = 0;
  std::ostringstream quiet;  // the runs' own output is not the bench's
  for (int level = 1; level <= kLevelCount; ++level) {
    Options o = options;
    o.bench = false;
    o.autoplay = true;
    o.level = level;
    o.family = 1;
    o.vehicle = 1;
    o.prefsPath.clear();
    AutoplayRun run = PlayWithAutopilot(o, quiet, err);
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
      levelOneCost = run.wallSeconds / run.simSeconds;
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
  out << "overhead_vs_bullet: " << levelOneCost / BareWorldCost() << "\n";
  out << "overhead_vs_bullet_method: level 1 wall time per simulated second over that of an "
         "in-process ground-and-one-vehicle Bullet world (not bench_physics)\n";
  out << "peak_rss_mb: " << PeakRssMb() << "\n";
  return 0;
}

}  // namespace ps::app
