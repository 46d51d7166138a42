/*
 * Turns a vehicle's tuning into bar lengths: StatsOf finds the lowest and highest of each figure
 * over both families, then Share places the asked vehicle between them.
 */
#include "scenes/vehicle_stats.h"

#include <algorithm>

namespace ps {
namespace {

struct Figures {
  float speed, acceleration, grip;
};

Figures FiguresOf(const VehicleTuning& t) {
  return {t.topSpeed, t.engineForce / std::max(t.mass, 1.0f), t.frictionSlip};
}

// From the slowest (a sliver) to the best (full) of the catalog.
float Share(float v, float lo, float hi) {
  constexpr float kSliver = 0.15f;
  // A figure without spread gives full bars, and nothing is divided by zero.
  if (hi - lo < 1e-6f) return 1;
  // With lo 20 and hi 60, a value of 40 gives 0.15 + 0.85 * 0.5 = 0.575.
  return kSliver + (1 - kSliver) * std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
}

}  // namespace

VehicleStats StatsOf(const VehicleCatalog& catalog, int family, int number) {
  // Inverted limits, so the first vehicle read replaces both ends.
  Figures lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const auto* f : {&catalog.rally, &catalog.retro})
    for (std::size_t i = 1; i < f->size(); ++i) {
      const Figures v = FiguresOf((*f)[i].tuning);
      lo = {std::min(lo.speed, v.speed), std::min(lo.acceleration, v.acceleration),
            std::min(lo.grip, v.grip)};
      hi = {std::max(hi.speed, v.speed), std::max(hi.acceleration, v.acceleration),
            std::max(hi.grip, v.grip)};
    }
  const Figures v = FiguresOf(catalog.Get(family, number).tuning);
  return {Share(v.speed, lo.speed, hi.speed),
          Share(v.acceleration, lo.acceleration, hi.acceleration), Share(v.grip, lo.grip, hi.grip)};
}

}  // namespace ps
