// A level scene on real physics, with the player's vehicle driven by its
// inputs as the controls would, and the trace and toasts recorded.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/math.h"
#include "core/platform.h"
#include "core/vehicle.h"
#include "level/game_manager.h"
#include "services/j_notification.h"
#include "tests/support/test_game.h"

namespace ps::testing {

class ToastPlatform : public Platform {
 public:
  void ShowToast(const std::string& message) override { toasts.push_back(message); }
  std::vector<std::string> toasts;
};

// The notification service as the hub will publish it.
class LiveNotification : public JNotification {
 public:
  void Awake() override { Publish(this); }
};

class LevelTest : public ::testing::Test {
 protected:
  LevelTest();
  ~LevelTest() override;

  // Loads the level and runs its first frame (the start trigger).
  GameManager& Enter(int level);
  GameManager& gm() { return *GameManager::instance; }
  VehicleController& car();
  Vec3 carPosition();
  // Puts the vehicle at `at` facing `yaw` degrees (0 is +z), at rest.
  void PlaceCar(Vec3 at, float yaw = 0);
  // Steers to (x, z) on the ground and stops with the vehicle's centre
  // there; false if it has not come to rest within `limit` seconds.
  bool DriveTo(float x, float z, float limit = 30);
  // Full throttle straight on until `done` holds; false after `limit` s.
  bool DriveUntil(const std::function<bool()>& done, float limit = 10);
  // A kinematic body carrying one box collider named `name`.
  GameObject& Probe(const std::string& name, Vec3 at);
  void AddNotification();
  // The trace events of kind `ev` whose "state" (if given) matches.
  std::vector<nlohmann::json> Events(const std::string& ev, const std::string& state = "") const;
  float ScaleOf(const std::string& name);

  TestGame game;
  ToastPlatform platform;
  std::vector<nlohmann::json> trace;
};

}  // namespace ps::testing
