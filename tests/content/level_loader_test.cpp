/*
 * Loads levels in two ways. One test runs a whole game scene on a copy of the content with three
 * unusable files, and expects those levels to be left out, each reported once, while another level
 * plays. The other builds one shipped level straight into a bare runtime and follows the links
 * between its objects: bay volumes to probes, triggers to walkers, pads to the vehicle. In both,
 * the values read from the level file or the level's slot serve as the expected ones.
 */
#include "scenes/level_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/log.h"
#include "core/nav_agent.h"
#include "core/runtime.h"
#include "level/game_manager.h"
#include "level/parking_controller.h"
#include "scenes/level_file.h"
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
  // The copy is made first and the environment variable set afterwards, so the variable never
  // names an incomplete folder. It must be in place before a game loads its content, which is why
  // the test creates this object first.
  ContentCopy() {
    std::filesystem::copy(kShipped, dir.Path("content"), std::filesystem::copy_options::recursive);
    setenv("PARKSHIFT_CONTENT", dir.Path("content").c_str(), 1);
  }
  // This body runs before the members are destroyed, so the variable is cleared while the
  // directory object still exists.
  ~ContentCopy() { unsetenv("PARKSHIFT_CONTENT"); }
  void Write(const std::string& file, const std::string& text) {
    dir.Write("content/levels/" + file, text);
  }
  app::testing::TempDir dir;
};

// Counts lines that contain the text, adding each comparison as 0 or 1. A count lets the test tell
// one report from two.
int LinesWith(const log::Capture& log, const std::string& text) {
  int n = 0;
  for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
  return n;
}

TEST(LevelLoader, DamagedFilesLeaveTheirLevelsOutAndTheSceneStillPlays) {
  ContentCopy content;
  // Valid JSON with a field of the wrong type, whereas the next file breaks off in the middle and
  // does not parse at all.
  content.Write("level05.json", R"({"number": 5, "spawn": 3})");
  content.Write("level07.json", R"({"number": 7, "spawn": )");
  std::ifstream ten(levels::LevelPath(kShipped, 10));
  // Level 10's text stored under level 9's name: a sound level whose number contradicts the file.
  content.Write("level09.json", std::string(std::istreambuf_iterator<char>(ten), {}));
  // Capturing starts before the game exists, so messages from the first load are included.
  log::Capture log;
  testing::TestGame game;
  // Selects one of the damaged levels, which forces the scene to fall back to another.
  game.prefs().SetInt("Level", 5);
  game.Load("InGame");
  game.Load("InGame");  // a retry reads the files again but reports once

  ASSERT_NE(GameManager::instance, nullptr);
  GameManager& gm = *GameManager::instance;
  // Slot 0 is extra, so a level's number is its index. A level left out keeps its slot as a null
  // pointer, and later levels do not move up.
  ASSERT_EQ(gm.Levels.size(), static_cast<std::size_t>(kLevelCount) + 1);
  for (int n = 1; n <= kLevelCount; ++n) {
    bool out = n == 5 || n == 7 || n == 9;
    EXPECT_EQ(gm.Levels[static_cast<std::size_t>(n)] == nullptr, out) << n;
    EXPECT_EQ(gm.carPos[static_cast<std::size_t>(n)] == nullptr, out) << n;
  }
  EXPECT_EQ(LinesWith(log, "level05.json: spawn: expected an object"), 1);
  EXPECT_EQ(LinesWith(log, "level07.json: (file): not valid JSON"), 1);
  EXPECT_EQ(LinesWith(log, "level09.json: number: expected 9 as in the file's name"), 1);
  // The chosen level is missing: another plays, with the vehicle at its spawn.
  int active = 0;
  for (int n = 1; n <= kLevelCount; ++n) {
    GameObject* level = gm.Levels[static_cast<std::size_t>(n)];
    // The null test has to come first, because the slots of levels left out hold no object.
    if (!level || !level->activeSelf()) continue;
    active = n;
  }
  // Without an active level the index below would be slot 0, so the test stops here.
  ASSERT_NE(active, 0);
  ASSERT_NE(gm.player, nullptr);
  EXPECT_EQ(gm.player->transform().position(),
            gm.carPos[static_cast<std::size_t>(active)]->transform().position());
}

// A shipped level with a backed-into bay, walkers, pads and props, built
// bare: every part is wired the way the level code expects.
TEST(LevelLoader, ALevelIsBuiltWithEveryPartWired) {
  levels::ParseResult r = ReadLevel(kShipped, 9);
  ASSERT_TRUE(r.level) << levels::Describe("level09", r.problem);
  const levels::Level& l = *r.level;
  Runtime rt;
  // Declared outside the block because the level is built within the scope but examined after it
  // has closed.
  GameObject* root = nullptr;
  {
    Runtime::BuildScope scope(rt);
    root = &BuildLevel(rt, l);
    BuildSpawn(rt, l);
  }
  EXPECT_EQ(root->name(), "Level9");
  // A level is built switched off and has to be activated by its user, as the next line does
  // before the parts are looked up.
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
  // A level may hold parked cars without the tag, so the test asks for at least one with it.
  for (GameObject* o : rt.FindAll("parkedCar")) obstacles += o->CompareTag("Obstacle");
  EXPECT_GT(obstacles, 0);
  // With no save points this loop would pass unnoticed; the count on the next line ties it to the
  // file.
  for (GameObject* o : rt.FindAll("savePoint")) EXPECT_TRUE(o->CompareTag("SavePoint"));
  EXPECT_EQ(rt.FindAll("savePoint").size(), l.savePoints.size());
  EXPECT_EQ(rt.FindAll("star").size(), l.stars.size());
  EXPECT_EQ(rt.FindAll("coin").size(), l.coins.size());
  EXPECT_EQ(rt.FindAll("directionSign").size(), l.signs.size());

  // The lookup below uses its result unchecked, so the level must be known to have a trigger
  // first.
  ASSERT_FALSE(l.moveTriggers.empty());
  auto* move = rt.Find("moveTrigger")->GetComponent<TriggerMoveAI>();
  ASSERT_EQ(move->objToMove.size(), 1u);
  // The trigger's single target is compared with the first walker in the file, so the two have to
  // be the same one.
  auto* walker = move->objToMove[0]->GetComponent<SimpleAI>();
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(walker->destination, nullptr);
  EXPECT_EQ(walker->destination->transform().position(), l.walkers[0].destination);
  EXPECT_NE(move->objToMove[0]->GetComponent<NavAgent>(), nullptr);

  auto* pad = rt.Find("padTrigger")->GetComponent<ButtonController>();
  // Also guards the next line, which goes through this pointer to reach the vehicle's controller.
  ASSERT_NE(pad->messageTo, nullptr);
  EXPECT_NE(pad->messageTo->GetComponent<Controller>(), nullptr);
  EXPECT_NE(rt.Find("PathCamera"), nullptr);
}

}  // namespace
}  // namespace ps
