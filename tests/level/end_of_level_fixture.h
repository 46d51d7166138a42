// A level scene entered as the menu leaves it, for the completion and bonus
// tests: level and vehicle chosen, the start trigger run, the run's gate
// values reset, and the trace collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/j_all_calls.h"
#include "core/log.h"
#include "core/random.h"
#include "core/trace.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "services/j_game_services.h"
#include "tests/support/scripted_game_services.h"
#include "tests/support/test_game.h"

namespace ps::testing {

class EndOfLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::startTime = 0;
    GameData::currentMode = 1;
    random::Seed(7);
    trace::SetSink([this](const nlohmann::json& e) { events.push_back(e); });
  }
  void TearDown() override { trace::SetSink(nullptr); }

  GameManager& Enter(int level) {
    game.prefs().SetInt("Level", level);
    game.prefs().SetInt("CarMode", 1);
    game.prefs().SetInt("Vehicle", 1);
    game.Load("InGame");
    game.Frame();  // the start trigger starts the countdown
    EXPECT_NE(GameManager::instance, nullptr);
    return *GameManager::instance;
  }
  // The hub with game services and a player signed in, as the splash scene
  // leaves it; what reaches the leaderboard and achievements is in gameServices.calls.
  void AddHub() {
    gameServices.remembered = true;
    GameObject& hub = game.rt().CreateObject("adsParents");
    hub.AddComponent<JAllCalls>();
    auto& services = hub.AddComponent<JGameServices>();
    services.sdk = &gameServices;
    services.leaderboardId = "BOARD";
    services.achievementIds = {"A0", "A1", "A2", "A3", "A4"};
    game.Frame();
  }
  std::vector<std::string> AdPages() const {
    std::vector<std::string> pages;
    for (const auto& e : events)
      if (e["ev"] == "ad") pages.push_back(e["page"]);
    return pages;
  }
  float Now() { return static_cast<float>(game.rt().clock().time); }

  ScriptedGameServices gameServices;  // outlives the hub
  TestGame game;
  log::Capture log;
  std::vector<nlohmann::json> events;
};

}  // namespace ps::testing
