// The menu scene in a headless game, with the trace's page and ad events
// recorded and helpers to reach each screen as a player would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/trace.h"
#include "menu/menu.h"
#include "tests/support/test_game.h"

namespace ps::testing {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Menu::countSBig = 0;
    log::SetConsole(false);
    trace::SetSink([this](const nlohmann::json& e) { events.push_back(e); });
  }
  void TearDown() override {
    trace::SetSink(nullptr);
    log::SetConsole(true);
  }

  // Loads the menu and lets its opening animation finish.
  Menu& Enter() {
    game().Load("Menu");
    game().Run(1.2f);
    EXPECT_NE(Menu::instance, nullptr);
    return *Menu::instance;
  }
  Menu& menu() { return *Menu::instance; }
  const std::string& page() { return Menu::instance->screens.currentPage; }

  // From the main screen to `target` by the player's buttons, animations done.
  void Open(const std::string& target) {
    if (target == "Settings") game().Click("settings_Menu");
    if (target == "Shop") game().Click("store_Menu");
    if (target == "LevelSelection" || target == "PlayerSelection") {
      game().Click("playBtn_Menu");
      game().Run(1.2f);
    }
    if (target == "PlayerSelection") game().Click("LevelButton1");
    game().Run(1.2f);
    ASSERT_EQ(page(), target);
  }

  // Whether the screen is where its opening animation leaves it.
  bool OnScreen(const std::string& screen) {
    auto scale = [&](const char* name) { return Obj(name)->transform().localScale().x; };
    auto x = [&](const char* name) { return Obj(name)->transform().localPosition().x; };
    if (screen == "Menu") return scale("title_Menu") == 1 && scale("rate_Menu") == 1;
    if (screen == "Settings") return scale("settingPanel") == 1;
    if (screen == "Shop") return game().IsActive("storePage") && x("storePage") == 0;
    if (screen == "LevelSelection")
      return game().IsActive("levelSelectPage") && x("levelSelectPage") == 0;
    if (screen == "PlayerSelection")
      return Obj("topBa_Playerr")->transform().localPosition().y == 0;
    ADD_FAILURE() << "no screen " << screen;
    return false;
  }

  // The object of that name, active or not.
  GameObject* Obj(const std::string& name) {
    auto all = game().rt().FindAll(name);
    EXPECT_FALSE(all.empty()) << "no object " << name;
    return all.empty() ? nullptr : all.front();
  }

  bool Shown(const std::string& name) { return Obj(name)->activeInHierarchy(); }

  int Count(const std::string& ev, const std::string& key, const std::string& value) {
    int n = 0;
    for (auto& e : events)
      if (e["ev"] == ev && e.contains(key) && e[key] == value) ++n;
    return n;
  }

  TestGame& game() { return *game_; }
  // A new game with an empty store, for cases that need one each.
  void Reset() {
    game_.reset();
    game_ = std::make_unique<TestGame>();
  }

  std::unique_ptr<TestGame> game_ = std::make_unique<TestGame>();
  std::vector<nlohmann::json> events;
};

}  // namespace ps::testing
