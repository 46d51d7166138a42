// A headless game for tests: a runtime with an in-memory store, a fixed
// date and time, the real scenes, and helpers to advance time and press
// things by name as a player would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/clock.h"
#include "core/memory_prefs.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "platform/physics/bullet_physics.h"
#include "platform/pictures/stb_pictures.h"

namespace ps::testing {

class TestGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  TestGame();
  ~TestGame();

  Runtime& rt() { return rt_; }
  MemoryPrefs& prefs() { return prefs_; }
  FakeDateTime& date() { return date_; }

  // Puts `http` (which must outlive the game) in the runtime with the
  // game's picture client over it; from then on each frame waits for the
  // decodes under way, as a headless run does, so the pictures arrive on
  // the same frame every run.
  void UseNetwork(Http& http);
  StbPictures* pictures() { return pictures_.get(); }

  void Load(const std::string& scene) { rt_.scenes().LoadNow(scene); }
  // Frames of 1/60 s until `seconds` of real time have passed.
  void Run(float seconds);
  void Frame();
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
  BulletPhysics physics_;                  // outlives the runtime
  std::unique_ptr<StbPictures> pictures_;  // so does this, whose pictures the pages hold
  Runtime rt_;
  MemoryPrefs prefs_;
  FakeDateTime date_{{2026, 12, 22, 10, 0, 0}};
};

}  // namespace ps::testing
