#include "scenes/level_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "core/log.h"
#include "core/nav_agent.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "level/game_manager.h"
#include "level/parking_controller.h"
#include "levelfile/level_file.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "scenes/placeholder_world.h"
#include "tests/app/temp_dir.h"
#include "tests/support/test_game.h"
#include "vehicle/button_controller.h"
#include "vehicle/controller.h"
#include "vehicle/simple_ai.h"
#include "vehicle/trigger_move_ai.h"

namespace ps {
namespace {

const std::string kShipped = PARKSHIFT_SOURCE_DIR "/content";

// A copy of the shipped content that the game reads instead, for one test.
class ContentCopy {
 public:
  ContentCopy() {
    std::filesystem::copy(kShipped, dir.Path("content"), std::filesystem::copy_options::recursive);
    setenv("PARKSHIFT_CONTENT", dir.Path("content").c_str(), 1);
  }
  ~ContentCopy() { unsetenv("PARKSHIFT_CONTENT"); }
  void Write(const std::string& file, const std::string& text) {
    dir.Write("content/levels/" + file, text);
  }
  app::testing::TempDir dir;
};

int LinesWith(const log::Capture& log, const std::string& text) {
  int n = 0;
  for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
  return n;
}

// Only the level played is built; when its file is damaged, the scene builds
// and plays the one the level controller falls back to, and says why once.
TEST(LevelLoader, ADamagedLevelIsLeftOutAndTheNearestOneIsPlayed) {
  struct Case {
    int wanted;
    std::vector<std::pair<int, std::string>> damaged;  // level, file text
    std::vector<std::string> reports;
    int played;
    std::string unread = {};  // a damaged file that is not the played level's
  };
  std::ifstream ten(levels::LevelPath(kShipped, 10));
  const std::string levelTen(std::istreambuf_iterator<char>(ten), {});
  // The shipped level 5 with its stars nested 150000 arrays deep.
  std::ifstream five(levels::LevelPath(kShipped, 5));
  nlohmann::json starless = nlohmann::json::parse(five);
  starless.erase("stars");
  const std::string deep = "{\"stars\": " + std::string(150000, '[') + std::string(150000, ']') +
                           ", " + starless.dump().substr(1);
  const Case cases[] = {
      {5,
       {{5, R"({"number": 5, "spawn": 3})"}, {4, R"({"number": 4, "spawn": )"}},
       {"level05.json: spawn: expected an object", "level04.json: (file): not valid JSON"},
       3},
      {5, {{5, deep}}, {"level05.json: (file): nested deeper than 16"}, 4},
      {1, {{1, levelTen}}, {"level01.json: number: expected 1 as in the file's name"}, 2},
      {9, {{5, "{"}}, {}, 9, "level05.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wanted level " + std::to_string(c.wanted));
    ContentCopy content;
    for (const auto& [n, text] : c.damaged)
      content.Write(std::filesystem::path(levels::LevelPath("", n)).filename(), text);
    log::Capture log;
    testing::TestGame game;
    game.prefs().SetInt("Level", c.wanted);
    game.Load("InGame");
    game.Load("InGame");  // a retry reads the files again but reports once

    ASSERT_NE(GameManager::instance, nullptr);
    GameManager& gm = *GameManager::instance;
    ASSERT_EQ(gm.Levels.size(), static_cast<std::size_t>(kLevelCount) + 1);
    for (int n = 1; n <= kLevelCount; ++n) {
      EXPECT_EQ(gm.Levels[static_cast<std::size_t>(n)] != nullptr, n == c.played) << n;
      EXPECT_EQ(gm.carPos[static_cast<std::size_t>(n)] != nullptr, n == c.played) << n;
    }
    for (const std::string& report : c.reports) EXPECT_EQ(LinesWith(log, report), 1) << report;
    if (!c.unread.empty()) {
      EXPECT_EQ(LinesWith(log, c.unread), 0);
    }
    GameObject* level = gm.Levels[static_cast<std::size_t>(c.played)];
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->activeSelf());
    ASSERT_NE(gm.player, nullptr);
    EXPECT_EQ(gm.player->transform().position(),
              gm.carPos[static_cast<std::size_t>(c.played)]->transform().position());
  }
}

// Every object of the game's scene, with where it stands and whether it is
// on: what two builds of the same level must agree on.
std::vector<std::string> SceneOf(Runtime& rt) {
  std::vector<std::string> out;
  for (const auto& o : rt.objects()) {
    const Vec3 p = o->transform().position();
    out.push_back(o->name() + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                  std::to_string(p.z) + (o->activeInHierarchy() ? " on" : " off"));
  }
  return out;
}

// A level handed over already read builds the scene its file builds, and
// the file is not read again: here it is damaged meanwhile, unnoticed.
TEST(LevelLoader, AHandedLevelBuildsTheSceneItsFileBuilds) {
  ContentCopy content;
  std::vector<std::string> fromFile;
  {
    testing::TestGame game;
    game.prefs().SetInt("Level", 9);
    game.Load("InGame");
    fromFile = SceneOf(game.rt());
  }
  levels::ParseResult r = levels::ReadLevel(kShipped, 9);
  ASSERT_TRUE(r.level);
  content.Write("level09.json", "{");
  log::Capture log;
  HandedLevel handed(*r.level);
  testing::TestGame game;
  game.prefs().SetInt("Level", 9);
  game.Load("InGame");
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_NE(GameManager::instance->Levels[9], nullptr);
  EXPECT_EQ(SceneOf(game.rt()), fromFile);
  EXPECT_EQ(LinesWith(log, "level09.json"), 0);
}

// The menu's list shows a level whose file cannot be played as not
// available, open or locked, and a tap on it leads nowhere; the rest work.
TEST(LevelLoader, TheLevelListMarksDamagedLevelsAndIgnoresTapsOnThem) {
  ContentCopy content;
  content.Write("level01.json", R"({"number": 1, "spawn": "here"})");
  content.Write("level04.json", "[");
  log::Capture log;
  testing::TestGame game;
  game.Load("Menu");
  game.Run(1.2f);
  EXPECT_EQ(LinesWith(log, "level04.json"), 0) << "no file is read before the list is shown";
  game.Click("playBtn_Menu");
  game.Run(1.2f);
  ASSERT_NE(Menu::instance, nullptr);
  ASSERT_EQ(Menu::instance->screens.currentPage, "LevelSelection");

  for (const char* n : {"1", "4"}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(game.IsActive(std::string("unavailableObj") + n));
    for (const char* hidden : {"lockObj", "unlockObj", "watchText"})
      EXPECT_FALSE(game.IsActive(hidden + std::string(n))) << hidden;
    EXPECT_FALSE(game.Find(std::string("LevelButton") + n)->GetComponent<Button>()->interactable);
  }
  EXPECT_EQ(LinesWith(log, "level04.json: (file): not valid JSON"), 1);
  EXPECT_FALSE(game.IsActive("unavailableObj2"));
  EXPECT_TRUE(game.IsActive("lockObj2")) << "a locked level stays locked";

  game.Click("LevelButton1");
  game.Find("LevelButton4")->GetComponent<LevelButtons>()->OnLevelClick(4);  // past the button

  game.Run(1.2f);
  EXPECT_EQ(Menu::instance->screens.currentPage, "LevelSelection");
  EXPECT_EQ(Menu::instance->rewards.rewardFor, "") << "no video is asked for";
}

// A shipped level with a backed-into bay, walkers, pads and props, built
// bare: every part is wired the way the level code expects.
TEST(LevelLoader, ALevelIsBuiltWithEveryPartWired) {
  levels::ParseResult r = levels::ReadLevel(kShipped, 9);
  ASSERT_TRUE(r.level) << levels::Describe("level09", r.problem);
  const levels::Level& l = *r.level;
  Runtime rt;
  GameObject* root = nullptr;
  {
    Runtime::BuildScope scope(rt);
    root = &BuildLevel(rt, l);
    BuildSpawn(rt, l);
  }
  EXPECT_EQ(root->name(), "Level9");
  EXPECT_FALSE(root->activeSelf());
  root->SetActive(true);

  GameObject* spawn = rt.Find("carPos9");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->transform().position(), l.spawn);

  GameObject* bay = rt.Find("parkingBay");
  ASSERT_NE(bay, nullptr);
  EXPECT_EQ(bay->transform().position(), l.bay->position);
  struct Volume {
    const char* name;
    const char* message;
    const char* probe;
  };
  for (const Volume& v :
       {Volume{"bayFront", "Front", "front"}, Volume{"bayMiddle", "Middle", "middle"},
        Volume{"bayBack", "Back", "back"}}) {
    GameObject* o = rt.Find(v.name);
    ASSERT_NE(o, nullptr) << v.name;
    auto* pc = o->GetComponent<ParkingController>();
    ASSERT_NE(pc, nullptr) << v.name;
    EXPECT_EQ(pc->message, v.message);
    EXPECT_EQ(pc->colliderName, v.probe);
  }

  int obstacles = 0;
  for (GameObject* o : rt.FindAll("parkedCar")) obstacles += o->CompareTag("Obstacle");
  EXPECT_GT(obstacles, 0);
  for (GameObject* o : rt.FindAll("savePoint")) EXPECT_TRUE(o->CompareTag("SavePoint"));
  EXPECT_EQ(rt.FindAll("savePoint").size(), l.savePoints.size());
  EXPECT_EQ(rt.FindAll("star").size(), l.stars.size());
  EXPECT_EQ(rt.FindAll("coin").size(), l.coins.size());
  EXPECT_EQ(rt.FindAll("directionSign").size(), l.signs.size());

  ASSERT_FALSE(l.moveTriggers.empty());
  auto* move = rt.Find("moveTrigger")->GetComponent<TriggerMoveAI>();
  ASSERT_EQ(move->objToMove.size(), 1u);
  auto* walker = move->objToMove[0]->GetComponent<SimpleAI>();
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(walker->destination, nullptr);
  EXPECT_EQ(walker->destination->transform().position(), l.walkers[0].destination);
  EXPECT_NE(move->objToMove[0]->GetComponent<NavAgent>(), nullptr);

  auto* pad = rt.Find("padTrigger")->GetComponent<ButtonController>();
  ASSERT_NE(pad->messageTo, nullptr);
  EXPECT_NE(pad->messageTo->GetComponent<Controller>(), nullptr);
  EXPECT_NE(rt.Find("PathCamera"), nullptr);
}

}  // namespace
}  // namespace ps
