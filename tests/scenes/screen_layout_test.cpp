// Every screen and panel brought up headless as a player meets it, with a
// store that holds large numbers, and its layout checked as drawn: texts in
// their boxes, nothing opaque over part of a text, controls apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/j_all_calls.h"
#include "core/camera.h"
#include "core/log.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "menu/menu.h"
#include "platform/render/mat4.h"
#include "rewards/pop_up_manager.h"
#include "rewards/test_reward_video.h"
#include "services/j_facebook.h"
#include "tests/scenes/layout_check.h"
#include "tests/support/skip_unless_ci.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::LayoutCheck;
using testing::TestGame;

// A player some way in: big coin and score counts, two levels open with
// stars and big bests, the rest locked.
void Seasoned() {
  // Wide figures make the counters as long as a player is likely to see them. The tests call this
  // after making the TestGame and before loading a scene, so the first screen already shows them.
  GameData::SetCoins(987654);
  GameData::SetTotalScore(1234560);
  // Stops at level 2 on purpose: LuckyBoxes completes that level and needs the next one still
  // locked.
  for (int n = 1; n <= 2; ++n) {
    GameData::UnlockLevel(n, 1);
    GameData::SetLevelBest(54320, n, 1);
    GameData::SetCurrentLevelStar(n, 3, 1);
  }
}

// --- the hub's pages, over the menu
void WithHub(TestGame& g) {
  // Goes through Splash before the menu, unlike DailyDue, which loads the menu directly. The
  // screens that use this then call JAllCalls or JFacebook through their instances.
  g.Load("Splash");
  g.Frame();
  g.Load("Menu");
  g.Run(2);
}

// --- the menu
void DailyDue(TestGame& g) {
  g.Load("Menu");
  g.Run(2);
}
// Presses tile 1, so it counts on a store where day 1 is the day due. The screens reached from
// here all inherit that condition.
void MainScreen(TestGame& g) {
  DailyDue(g);
  g.Click("claimButton1");
  g.Run(1.5f);
}
void LevelList(TestGame& g) {
  MainScreen(g);
  g.Click("playBtn_Menu");
  g.Run(1.5f);
}
// Each of these helpers replays the whole path from loading the menu, so none depends on what
// another screen left behind, but a change to an early step reaches all the later ones.
void Showroom(TestGame& g) {
  LevelList(g);
  g.Click("LevelButton1");
  g.Run(2);
}
void LockedCar(TestGame& g) {
  Showroom(g);
  g.Click("nextPlayerBtn");
  g.Run(1.5f);
}
// The wait decides which moment is checked: 0.3 s catches a loading page while it is still up,
// while 4 s lets a lucky box finish opening.
void From(TestGame& g, void (*screen)(TestGame&), const std::string& button, float run = 1.5f) {
  screen(g);
  g.Click(button);
  g.Run(run);
}

// --- the level
GameManager& Level(TestGame& g, int level = 1) {
  // The level is chosen before the scene loads, since the scene is built for the level set at that
  // time. The reference returned belongs to that scene and is good only until another one loads.
  GameData::SetLevel(level);
  g.Load("InGame");
  g.Run(2);
  return *GameManager::instance;
}
void Completed(TestGame& g, int level) {
  GameManager& gm = Level(g, level);
  GameData::starCollected = 4;  // level 1 has a star to pick up
  gm.OnLevelCompleted();
  g.Run(12);  // counters, stars and the bottom row all in
}
void NextAfterAMinute(TestGame& g) {
  Completed(g, 1);
  // Puts the start 100 s before the clock's zero, so more than a minute has passed whatever the
  // clock reads: at 14 s the level has lasted 114 s.
  GameData::startTime = -100;
  g.Click("nextLC");
  g.Run(2);
}
void LuckyBoxes(TestGame& g) {
  Completed(g, 2);  // level 3 still locked: the boxes are offered
  // Starts the count at the present moment, so no minute has been played and the minutes reward
  // does not come up in place of the boxes.
  GameData::startTime = static_cast<float>(g.rt().clock().time);
  g.Click("nextLC");
  g.Run(3);
}

// The canvas box the main camera sees the meshes of `model` in.
UiRect OnScreen(TestGame& g, const GameObject& model) {
  // Needs a main camera in the scene, and the model in front of it, because the corners are
  // divided by their homogeneous w below.
  const Camera& cam = *Camera::Main(g.rt());
  const Transform& ct = cam.transform();
  const gl::Mat4 viewProj =
      gl::Mat4::Perspective(cam.fieldOfView, cam.aspect, cam.nearClip, cam.farClip) *
      gl::Mat4::View(ct.position(), ct.rotation());
  // Starts inside out so that the first corner sets both ends. A model with no active mesh leaves
  // it that way, with a negative width that the caller's minimum size rejects.
  UiRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  std::function<void(const GameObject&)> add = [&](const GameObject& o) {
    // An inactive object ends the walk here, so its children are left out as well, whatever their
    // own flags say.
    if (!o.activeSelf()) return;
    if (o.GetComponent<MeshRenderer>())
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
          for (float z : {-0.5f, 0.5f}) {
            // Projects the eight corners of the unit cube that the mesh is scaled from. After the
            // division, -1 to 1 becomes 0 to the canvas size: an x of 0 lands at half the width,
            // and 1 at the right edge.
            auto c = viewProj.TransformHomogeneous(o.transform().TransformPoint({x, y, z}));
            const Vec2 p{(c[0] / c[3] + 1) / 2 * kReferenceCanvas.x,
                         (c[1] / c[3] + 1) / 2 * kReferenceCanvas.y};
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
          }
    for (const GameObject* child : o.children()) add(*child);
  };
  add(model);
  return box;
}

// The share of `r`, sampled on a grid, under opaque pictures of the UI.
float CoveredShare(TestGame& g, const UiRect& r) {
  // An opaque picture counts with its whole rectangle, judged by its colour's alpha alone.
  // Disabled images and faint ones do not hide anything.
  std::vector<UiRect> opaque;
  for (GameObject* o : UiDrawOrder(g.rt())) {
    const Image* img = o->GetComponent<Image>();
    if (img && img->enabled() && img->color.a >= LayoutCheck::kOpaque)
      opaque.push_back(ComputeRect(*o));
  }
  int covered = 0, all = 0;
  // Samples run from 0.05 to 0.95 in steps of 0.1, the middles of a ten by ten grid, so the total
  // is 100 and never zero.
  for (float sx = 0.05f; sx < 1; sx += 0.1f)
    for (float sy = 0.05f; sy < 1; sy += 0.1f, ++all) {
      const Vec2 p{r.min.x + r.size().x * sx, r.min.y + r.size().y * sy};
      // A point under several overlapping pictures still counts once, so the share cannot pass 1.
      covered +=
          std::any_of(opaque.begin(), opaque.end(), [&](const UiRect& u) { return u.Contains(p); });
    }
  return static_cast<float>(covered) / static_cast<float>(all);
}

struct Screen {
  const char* name;
  std::function<void(TestGame&)> bringUp;
};

// Order does not matter here, as every entry is brought up in a game of its own. A new screen
// needs only a name and a function that leaves it showing, with enough time run for its tweens to
// end.
const Screen kScreens[] = {
    {"splash", [](TestGame& g) { g.Load("Splash"), g.Run(1); }},
    {"privacy", [](TestGame& g) { g.Load("SignInPage"), g.Run(1); }},
    {"sign-in", [](TestGame& g) { g.Load("SignInPage"), g.Run(1), g.Click("continueBtn"); }},
    {"daily reward", DailyDue},
    {"menu main", MainScreen},
    {"exit page", [](TestGame& g) { MainScreen(g), g.Key(Key::kEscape), g.Run(0.5f); }},
    {"settings", [](TestGame& g) { From(g, MainScreen, "settings_Menu"); }},
    {"shop", [](TestGame& g) { From(g, MainScreen, "store_Menu"); }},
    {"level list", LevelList},
    {"showroom", Showroom},
    {"showroom, locked car", LockedCar},
    {"video offer", [](TestGame& g) { From(g, LockedCar, "watchBtn_Player", 1); }},
    {"showroom, second family", [](TestGame& g) { From(g, Showroom, "typeBtn2"); }},
    {"reward video",
     [](TestGame& g) { MainScreen(g), TestRewardVideo::instance->ShowRewardVideo(), g.Run(1); }},
    {"menu loading", [](TestGame& g) { From(g, Showroom, "playBtn_Player", 0.3f); }},
    {"level HUD", [](TestGame& g) { Level(g); }},
    {"wheel mode", [](TestGame& g) { Level(g), g.Click("steeringBtn"), g.Run(0.5f); }},
    {"pause", [](TestGame& g) { Level(g), g.Click("pauseBtn"), g.Run(1); }},
    {"level loading",
     [](TestGame& g) { Level(g), g.Click("pauseBtn"), g.Click("homeBtn_Pause"), g.Run(0.3f); }},
    {"crash", [](TestGame& g) { Level(g).TweenSaveMeCrash(), g.Run(1.5f); }},
    {"time up", [](TestGame& g) { Level(g).CheckForLevelFailedByTime(), g.Run(1.5f); }},
    {"level failed", [](TestGame& g) { Level(g).ShowLevelFailed(), g.Run(5); }},
    {"completion", [](TestGame& g) { Completed(g, 1); }},
    {"completion, last level", [](TestGame& g) { Completed(g, 16); }},
    {"minutes reward", NextAfterAMinute},
    {"lucky boxes", LuckyBoxes},
    {"lucky box opened", [](TestGame& g) { From(g, LuckyBoxes, "luckyBox1", 4); }},
    {"free coins page", [](TestGame& g) { WithHub(g), JAllCalls::instance->ShowFreeCredit(); }},
    {"share sheet", [](TestGame& g) { WithHub(g), JFacebook::instance->OnShareNative(); }},
};

class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!check_.ready())
      PS_SKIP_UNLESS_CI("the DejaVu fonts are not installed (fonts-dejavu-core)");
    log::SetConsole(false);
  }
  void TearDown() override { log::SetConsole(true); }

  void Expect(TestGame& g, const std::string& screen) {
    // Reports without stopping, so one run shows every fault on every screen, each with the
    // screen's name.
    for (const std::string& fault : check_.Faults(g.rt())) ADD_FAILURE() << screen << ": " << fault;
  }

  LayoutCheck check_;
};

TEST_F(ScreenLayoutTest, EveryScreenKeepsItsTextsInTheirBoxesAndItsControlsApart) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    // This is static and outlasts a TestGame: NextAfterAMinute leaves it at -100, which would
    // otherwise carry over into the screens after it.
    GameData::startTime = 0;
    TestGame g;
    Seasoned();
    s.bringUp(g);
    Expect(g, s.name);
  }
}

// Texts that change: every pop-up message and every loading tip in its place.
TEST_F(ScreenLayoutTest, EveryMessageAndTipFitsItsBox) {
  using Message = PopUpManager::TypeOfMessage;
  // One game serves all the messages, so each pop-up has to be closed and given time to go before
  // the next is set.
  TestGame g;
  Seasoned();
  MainScreen(g);
  for (Message m : {Message::levelisUnlock_Succ, Message::playerIsUnlock_Succ,
                    Message::insufficentCoins, Message::GetCoins_Succ, Message::GetGems_Succ,
                    Message::pleaseWait, Message::insufficentGems, Message::facebookloginSucc,
                    Message::googleloginsucc, Message::youtubsubsSucc}) {
    PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::yesNo, m);
    g.Run(1);
    // The box reaches this width only when open. Without the check, a pop-up that stayed shut
    // would pass with nothing measured.
    ASSERT_GT(ComputeRect(*g.Find("popUpBox")).size().x, 700) << "the pop-up did not open";
    Expect(g, "pop-up " + std::to_string(static_cast<int>(m)));
    PopUpManager::instance->OnClosePopUP();
    g.Run(1);
  }
  Menu& menu = *Menu::instance;
  // The page is switched on directly, with no load started, and no frame runs between setting a
  // tip and checking it, so nothing can replace the text in between.
  menu.loadingPage->SetActive(true);
  for (const std::string& tip : menu.msg) {
    menu.loadingMsg->text = tip;
    Expect(g, "tip \"" + tip + "\"");
  }
}

// The main screen shows the car on its turntable beside its buttons, not
// behind them, all the way round.
TEST_F(ScreenLayoutTest, MainScreenLeavesTheCarInSight) {
  TestGame g;
  MainScreen(g);
  GameObject* car = g.Find("defaultCar");
  ASSERT_NE(car, nullptr);
  // Twelve looks 1.5 s apart make up the 18 s turn, one every 30 degrees. The wait is in the
  // loop's step, so the first look comes before any further turning.
  for (int step = 0; step < 12; ++step, g.Run(1.5f)) {  // a turn takes 18 s
    const UiRect seen = OnScreen(g, *car);
    const std::string where = std::to_string(seen.min.x) + ".." + std::to_string(seen.max.x) +
                              " x " + std::to_string(seen.min.y) + ".." +
                              std::to_string(seen.max.y);
    EXPECT_TRUE(seen.min.x >= 0 && seen.max.x <= kReferenceCanvas.x && seen.min.y >= 0 &&
                seen.max.y <= kReferenceCanvas.y)
        << "the car is not wholly in view: " << where;
    // Also catches a model with no visible mesh, whose inside-out box would pass the test above.
    EXPECT_GT(seen.size().x, 150) << "the car is too small to make out: " << where;
    // With 100 sample points, at most nine may be covered; ten already make 0.1 and fail.
    EXPECT_LT(CoveredShare(g, seen), 0.1f) << "the buttons hide the car at " << where;
  }
}

// The daily panel marks the tile to claim with a label on it, and only that
// tile; a press on the label claims through the tile.
TEST_F(ScreenLayoutTest, DailyRewardLabelsTheTileToClaim) {
  for (int day = 1; day <= 4; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    TestGame g;
    // The day goes into the store before the menu loads, since the panel picks its tile from it on
    // the way up.
    g.prefs().SetInt("GameDay", day);
    DailyDue(g);
    ASSERT_TRUE(g.IsActive("dailyRewardPanel"));
    for (int tile = 1; tile <= 4; ++tile) {
      // A text belongs to a tile when its centre lies in the tile's box, wherever it hangs in the
      // object tree, so a label drawn over the tile by another object is found too.
      const UiRect r = ComputeRect(*g.Find("claimButton" + std::to_string(tile)));
      std::vector<std::string> onIt;
      for (GameObject* o : UiDrawOrder(g.rt()))
        if (const Text* t = o->GetComponent<Text>(); t && r.Contains(ComputeRect(*o).center()))
          onIt.push_back(t->text);
      const bool labelled = std::find(onIt.begin(), onIt.end(), "CLAIM") != onIt.end();
      EXPECT_EQ(labelled, tile == day) << "tile " << tile;
      if (tile != day) continue;
      GameObject* plate = g.Find("claimPlate" + std::to_string(day));
      ASSERT_NE(plate, nullptr);
      // Casts at the middle of the plate, where a player would press. The hit must name the tile's
      // own button, so a plate that caught the press itself would fail.
      const UiHit hit = UiRaycast(g.rt(), ComputeRect(*plate).center());
      EXPECT_EQ(hit.button, g.Find("claimButton" + std::to_string(day))->GetComponent<Button>())
          << "a press on the label does not reach the tile";
    }
  }
}

// A slot for each star the level can give (three and one a star pickup),
// the row centred on the panel, each earned star over its slot.
TEST_F(ScreenLayoutTest, CompletionLaysOutTheStarsTheLevelCanGive) {
  // The star count is three plus the level's pickups: one on level 1, two on level 2 and three on
  // level 10.
  struct Case {
    int level, stars;
  } cases[] = {{1, 4}, {2, 5}, {10, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    TestGame g;
    GameManager& gm = Level(g, c.level);
    GameData::starCollected = c.stars;  // every pickup taken
    gm.OnLevelCompleted();
    g.Run(12);
    // Fatal, because the loop below indexes the stars up to this count.
    ASSERT_EQ(gm.completion.stars.size(), static_cast<std::size_t>(c.stars));
    // Slot names count from one, so a level that gives four stars must have no starSlot5.
    EXPECT_EQ(g.Find("starSlot" + std::to_string(c.stars + 1)), nullptr) << "a slot too many";
    const UiRect box = ComputeRect(*g.Find("levelCompletedBox"));
    float left = 1e9f, right = -1e9f;
    for (int i = 0; i < c.stars; ++i) {
      GameObject* slot = g.Find("starSlot" + std::to_string(i + 1));
      ASSERT_NE(slot, nullptr) << "no slot " << i + 1;
      const UiRect s = ComputeRect(*slot), star = ComputeRect(*gm.completion.stars[i]);
      EXPECT_TRUE(gm.completion.stars[i]->activeInHierarchy()) << "star " << i + 1 << " not shown";
      // Only x is compared: a star has to stand in its slot's column, and its height is not
      // checked here.
      EXPECT_NEAR(star.center().x, s.center().x, 0.01f) << "star " << i + 1 << " off its slot";
      left = std::min(left, s.min.x), right = std::max(right, s.max.x);
    }
    // The row is measured from the outer edges of its end slots, not from the stars: edges at 300
    // and 700 put its middle at 500, which must match the panel's to within half a unit.
    EXPECT_NEAR((left + right) / 2, box.center().x, 0.5f) << "the row is off centre";
    EXPECT_TRUE(left > box.min.x && right < box.max.x) << "the row leaves the panel";
  }
}

}  // namespace
}  // namespace ps
