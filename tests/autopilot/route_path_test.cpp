/*
 * Builds a path from one fixed three-leg route and inspects its samples. The first test takes the
 * geometry: one run per gear, close and smooth samples, and a rounded corner. The second takes the
 * speed profile and compares the turn-in point of two driving styles. Both rely on the right-angle
 * corner at (0, 40), where the first run changes from north to east.
 */
#include "autopilot/route_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ps::autopilot {
namespace {

float Dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// North 40 m, right onto east 30 m, then back 15 m west in R.
const Route kRoute{{{{0, 40}, false}, {{30, 40}, false}, {{15, 40}, true}}, {}};

TEST(RoutePath, JoinsTheLegsWithoutKinksAndSplitsWhereTheGearChanges) {
  const DrivingStyle style;
  const std::vector<PathRun> runs = BuildPath(kRoute, {0, 0}, style);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].reverse);
  EXPECT_TRUE(runs[1].reverse);
  EXPECT_EQ(Dist(runs[0].samples.back().at, {30, 40}), 0);
  EXPECT_EQ(Dist(runs[1].samples.back().at, {15, 40}), 0);
  EXPECT_EQ(runs[1].samples.back().leg, 2u);

  const auto& v = runs[0].samples;
  // A right turn at (0, 40) puts the arc's centre r to the right and r short of the corner. With r
  // = 6 that is (6, 34), and the arc touches the legs at (0, 34) and (6, 40).
  const float radius = ArcFor(style, 90, 15).radius;
  std::size_t onArc = 0;
  for (std::size_t k = 1; k < v.size(); ++k) {
    EXPECT_LE(Dist(v[k].at, v[k - 1].at), 0.51f) << k;
    EXPECT_GT(v[k].dir.x * v[k - 1].dir.x + v[k].dir.y * v[k - 1].dir.y, std::cos(0.2f)) << k;
    EXPECT_GE(v[k].leg, v[k - 1].leg) << k;
    // Each sample lies on a leg or on the arc tangent to both, around (r, 40 - r).
    bool onLeg = std::abs(v[k].at.x) < 1e-3f || std::abs(v[k].at.y - 40) < 1e-3f;
    bool arc = std::abs(Dist(v[k].at, {radius, 40 - radius}) - radius) < 1e-2f;
    EXPECT_TRUE(onLeg || arc) << k << ": " << v[k].at.x << ", " << v[k].at.y;
    // Samples at the tangent points satisfy both tests, so just those clear of the legs count as
    // proof of a rounded corner.
    onArc += arc && !onLeg;
  }
  EXPECT_GT(onArc, 4u);
}

TEST(RoutePath, SlowsInTimeForTheArcAndLetsALongerVehicleTurnInEarlier) {
  VehicleTuning longCar;
  longCar.wheelbase = 2.9f;
  longCar.steerSpeed = 3;
  const DrivingStyle style, big = StyleFor(longCar);
  const std::vector<PathRun> runs = BuildPath(kRoute, {0, 0}, style),
                             bigRuns = BuildPath(kRoute, {0, 0}, big);
  const auto& v = runs[0].samples;
  const float arcSpeed = ArcFor(style, 90, 15).speed;
  EXPECT_FLOAT_EQ(v.front().speed, style.cruise);
  for (std::size_t k = 1; k < v.size(); ++k) {
    float ds = v[k].s - v[k - 1].s;
    // From v² = u² + 2as: the earlier speed may exceed the later one by no more than planned
    // braking sheds over ds.
    EXPECT_LE(v[k - 1].speed * v[k - 1].speed,
              v[k].speed * v[k].speed + 2 * style.decel * ds + 1e-2f)
        << "no harder braking than planned, at " << k;
    // This includes the run's last sample at the gear change, so the profile does not fall to zero
    // there.
    EXPECT_GE(v[k].speed, arcSpeed - 1e-3f);
  }

  // Where each vehicle leaves the first leg.
  auto turnIn = [](const std::vector<PathSample>& samples) {
    // The first leg runs due north with dir.x at 0, so the first eastward component marks the
    // start of the turn. A smaller y means an earlier turn.
    for (const PathSample& p : samples)
      if (p.dir.x > 1e-3f) return p.at.y;
    return 0.0f;
  };
  EXPECT_LT(turnIn(bigRuns[0].samples), turnIn(v) - 0.2f);
  EXPECT_LT(turnIn(v), 40 - TurnRadius(style, arcSpeed) + 0.5f);
}

}  // namespace
}  // namespace ps::autopilot
