// A walker that heads for a destination in a straight line (no navigation
// mesh): it turns toward its heading at its angular speed, moves at its
// speed by game time, passes its waypoints in order and stops within its
// stopping distance of the destination. It moves its object's transform
// directly, so a body on the same object is made kinematic when it starts.
#pragma once

#include <cstddef>
#include <vector>

#include "core/component.h"
#include "core/math.h"

namespace ps {

class NavAgent : public Component {
 public:
  float speed = 3.5f;          // units per second
  float angularSpeed = 120;    // degrees per second
  float stoppingDistance = 0;  // from the destination
  // Corners walked through, in order, before the destination; each is
  // passed once, so a repeated destination does not walk the route again.
  std::vector<Vec3> waypoints;

  void SetDestination(Vec3 worldPoint);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Along the remaining corners to the destination; 0 with no path.
  float remainingDistance() const;
  bool hasArrived() const { return hasPath_ && arrived_; }
  void ResetPath() { hasPath_ = false; }

  void Start() override;
  void Update() override;

 private:
  Vec3 NextCorner() const;
  void TurnToward(Vec3 direction, float dt);

  Vec3 destination_{};
  bool hasPath_ = false;
  bool arrived_ = false;
  std::size_t nextWaypoint_ = 0;
};

}  // namespace ps
