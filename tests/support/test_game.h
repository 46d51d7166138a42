// A headless game for tests: a runtime with an in-memory store, a fixed
// date and time, the real scenes, and helpers to advance time and press
// things by name as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "core/memory_prefs.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "platform/physics/bullet_physics.h"

namespace ps::testing {

class TestGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  TestGame();
  ~TestGame();

  Runtime& rt() { return rt_; }
  MemoryPrefs& prefs() { return prefs_; }
  FakeDateTime& date() { return date_; }

  void Load(const std::string& scene) { rt_.scenes().LoadNow(scene); }
  // Frames of 1/60 s until `seconds` of real time have passed.
  void Run(float seconds);
  void Frame() { rt_.Tick(kFrame); }
  // Runs until `done` holds or `limit` real seconds pass; the time it took, or -1.
  float RunUntil(const std::function<bool()>& done, float limit);
  void Key(Key key);
  // Presses and releases the first active button of that name; fails the test if none.
  void Click(const std::string& name);

  GameObject* Find(const std::string& name) { return rt_.Find(name); }
  bool IsActive(const std::string& name);
  std::string TextOf(const std::string& name);
  const std::string& scene() { return rt_.scenes().activeScene(); }

 private:
  BulletPhysics physics_;  // outlives the runtime
  Runtime rt_;
  MemoryPrefs prefs_;
  FakeDateTime date_{{2026, 12, 22, 10, 0, 0}};
};

}  // namespace ps::testing
