/*
 * Walks an object along straight legs through its waypoints to the destination. SetDestination
 * arms the walk; each Update turns the object, spends one frame's travel over as many legs as it
 * covers, then tests for arrival. NextCorner and remainingDistance read the cursor nextWaypoint_,
 * which only Update moves on.
 */
#include "core/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "core/physics.h"
#include "core/runtime.h"

namespace ps {
namespace {
constexpr float kArriveSlack = 1e-4f;
}

void NavAgent::SetDestination(Vec3 worldPoint) {
  destination_ = worldPoint;
  hasPath_ = true;
  arrived_ = remainingDistance() <= stoppingDistance + kArriveSlack;
}

Vec3 NavAgent::NextCorner() const {
  return nextWaypoint_ < waypoints.size() ? waypoints[nextWaypoint_] : destination_;
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  float total = 0;
  Vec3 from = transform().position();
  for (std::size_t i = nextWaypoint_; i < waypoints.size(); ++i) {
    total += Distance(from, waypoints[i]);
    from = waypoints[i];
  }
  return total + Distance(from, destination_);
}

void NavAgent::Start() {
  // The agent owns the pose; physics must not fight it.
  if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic())
    body->SetKinematic(true);
}

void NavAgent::TurnToward(Vec3 direction, float dt) {
  // A direction with almost no horizontal part gives no heading, so the facing stays.
  if (std::abs(direction.x) < 1e-6f && std::abs(direction.z) < 1e-6f) return;
  Vec3 f = transform().forward();
  float current = std::atan2(f.x, f.z) * kRad2Deg;
  float wanted = std::atan2(direction.x, direction.z) * kRad2Deg;
  // Folds the difference into -180 to 180 for the shorter way round: from 170 to -170 degrees,
  // -340 becomes 20.
  float delta = std::remainder(wanted - current, 360.0f);
  float turn = std::clamp(delta, -angularSpeed * dt, angularSpeed * dt);
  transform().SetRotation(Quat::AngleAxis(current + turn, {0, 1, 0}));
}

void NavAgent::Update() {
  if (!hasPath_ || arrived_) return;
  float dt = runtime().clock().deltaTime;
  float remaining = remainingDistance();
  // Capped by the route left, so a long frame cannot overrun the stopping distance.
  float step = std::min(speed * dt, remaining - stoppingDistance);
  Vec3 pos = transform().position();
  TurnToward(NextCorner() - pos, dt);
  while (step > 0) {
    Vec3 corner = NextCorner();
    float leg = Distance(pos, corner);
    if (step < leg) {
      pos += (corner - pos) * (step / leg);
      break;
    }
    pos = corner;
    step -= leg;
    // The corner just reached was the destination itself.
    if (nextWaypoint_ >= waypoints.size()) break;
    ++nextWaypoint_;
  }
  transform().SetPosition(pos);
  arrived_ = remainingDistance() <= stoppingDistance + kArriveSlack;
}

}  // namespace ps
