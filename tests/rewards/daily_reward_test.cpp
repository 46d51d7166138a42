/*
 * Plays the daily reward through a real panel in a test game: the scene is loaded, the timer opens
 * the panel, a claim button is clicked, and the coins, stored day and panel scale are checked. The
 * test moves the date by hand to make the next reward due. A panel opens at most once in its life,
 * so the tests load the scene again through EnterMenu for each new opening. Game state lives in
 * the prefs and carries over between those loads, while the panel and the menu are built anew.
 */
#include "rewards/daily_reward.h"

#include <gtest/gtest.h>

#include "core/animator.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "data/pref_set_up_manager.h"
#include "rewards/sub_timer.h"
#include "scenes/reward_panels.h"
#include "scenes/ui_builder.h"
#include "tests/rewards/fakes.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::FakeMenu;
using testing::TestGame;

class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() {
    // A menu-like scene holding only the daily panel (and a menu when asked).
    game.rt().scenes().Register("Daily", [this](Runtime& rt) {
      // Runs at each load, not at registration, so daily and menu then point to the new objects
      // and withMenu is read afresh.
      UiBuilder ui(rt);
      GameObject& canvas = ui.Canvas("canvas");
      daily = &BuildDailyRewardPanel(ui, canvas);
      menu = withMenu ? &rt.CreateObject("menu").AddComponent<FakeMenu>() : nullptr;
    });
    game.rt().CreateObject("PrefSetUpManager").AddComponent<PrefSetUpManager>();
  }
  // Opens the menu scene again and lets the timer's first refresh open the panel.
  void EnterMenu() {
    game.Load("Daily");
    game.Run(1.5f);
  }
  // Days count from 1 and index the array directly, so day 1 is element 1.
  Button& Claim(int day) { return *daily->claimButton[static_cast<std::size_t>(day)]; }
  float PanelScale() { return daily->panel->transform().localScale().x; }

  TestGame game;
  bool withMenu = true;
  // Set by the scene builder; the panel belongs to the scene, so a pointer copied before a load
  // must not be used after it.
  DailyReward* daily = nullptr;
  FakeMenu* menu = nullptr;
};

TEST_F(DailyRewardTest, FirstClaimOnAFreshInstall) {
  EnterMenu();
  ASSERT_TRUE(daily->panel->activeSelf());
  EXPECT_EQ(PanelScale(), 1.0f);
  EXPECT_TRUE(daily->isGain);
  for (int day = 1; day <= 4; ++day) {
    SCOPED_TRACE(day);
    const bool today = day == 1;
    EXPECT_EQ(Claim(day).interactable, today);
    EXPECT_EQ(Claim(day).GetComponent<Animator>()->enabled(), today);
    EXPECT_EQ(daily->todaySymbol[static_cast<std::size_t>(day)]->activeSelf(), today);
  }
  EXPECT_EQ(game.TextOf("dayTxt3"), "DAY 3");
  EXPECT_EQ(game.TextOf("volumeTxt3"), std::to_string(kDailyRewardCoins[3]));

  game.Click("claimButton1");
  EXPECT_EQ(DailyReward::GetDay(), 2);
  EXPECT_FALSE(daily->isGain);
  EXPECT_EQ(game.prefs().GetString("DailyReward"), "2026-12-23 10:00:00");
  EXPECT_EQ(GameData::GetCoins(), kDailyRewardCoins[1]);
  // The first refresh comes before the coins, the second shows them.
  EXPECT_EQ(menu->refreshedCoins, (std::vector<int>{0, kDailyRewardCoins[1]}));
  game.Run(0.5f);
  EXPECT_EQ(PanelScale(), 0.0f);
  // A claimed panel shrinks to scale 0 but stays active, so tests for closing look at the scale.
  // An inactive panel means it was never opened in this load.
  EXPECT_TRUE(daily->panel->activeSelf());
}

TEST_F(DailyRewardTest, DaysRunInACycleOfFour) {
  int coins = 0;
  for (int day : {1, 2, 3, 4, 1, 2}) {
    SCOPED_TRACE(day);
    EnterMenu();
    ASSERT_EQ(PanelScale(), 1.0f);
    ASSERT_TRUE(Claim(day).interactable);
    game.Click("claimButton" + std::to_string(day));
    coins += kDailyRewardCoins[static_cast<std::size_t>(day)];
    EXPECT_EQ(GameData::GetCoins(), coins);
    // The remainder wraps the cycle: day 3 gives 4, and day 4 gives 0 + 1 = 1.
    EXPECT_EQ(DailyReward::GetDay(), day % 4 + 1);
    // Not due again before the period is over, whatever the menu does.
    game.date().Advance(24 * 3600 - 2);
    EnterMenu();
    EXPECT_FALSE(daily->panel->activeSelf());
    game.date().Advance(2);
  }
}

TEST_F(DailyRewardTest, OpensOncePerPanelLife) {
  EnterMenu();
  // The timer keeps repeating its message while the claim is due.
  Claim(2).interactable = true;
  game.Run(3);
  daily->GainSomethingByTime();
  EXPECT_TRUE(Claim(2).interactable) << "the panel was prepared again";

  game.Click("claimButton1");
  daily->gameObject().GetComponent<SubTimer>()->FinishTime();
  game.date().Advance(5);
  game.Run(2);
  EXPECT_EQ(PanelScale(), 0.0f) << "a second opening needs the menu loaded again";
  EnterMenu();
  EXPECT_EQ(PanelScale(), 1.0f);
}

TEST_F(DailyRewardTest, ClaimPaysOnceAlsoWhenTappedTwice) {
  EnterMenu();
  game.Click("claimButton1");
  game.Click("claimButton1");  // the panel is still shrinking
  EXPECT_EQ(GameData::GetCoins(), kDailyRewardCoins[1]);
  EXPECT_EQ(DailyReward::GetDay(), 2);
}

TEST_F(DailyRewardTest, ClaimWorksWithoutAMenuController) {
  // Must come before the load, because the scene builder decides there whether to create the menu.
  withMenu = false;
  EnterMenu();
  game.Click("claimButton1");
  EXPECT_EQ(GameData::GetCoins(), kDailyRewardCoins[1]);
}

TEST_F(DailyRewardTest, ClaimAsksForTheNextDaysNotificationWhenTheServiceExists) {
  // The round without the service has to come first: the object made in the second one is kept
  // across loads and would still be there afterwards.
  for (bool service : {false, true}) {
    SCOPED_TRACE(service);
    game.prefs().SetInt("IsNotificationSet", 1);
    GameObject* notification = nullptr;
    if (service) {
      notification = &game.rt().CreateObject("JNotification");
      notification->AddComponent<testing::LiveNotification>();
      game.rt().DontDestroyOnLoad(*notification);
    }
    game.date().Advance(24 * 3600);
    EnterMenu();
    // The second round follows a claim, so the button is chosen by the stored day: 1 at first,
    // then 2.
    game.Click("claimButton" + std::to_string(DailyReward::GetDay()));
    EXPECT_EQ(game.prefs().GetInt("IsNotificationSet"), service ? 0 : 1);
  }
}

TEST_F(DailyRewardTest, SetDayWrapsAfterTheFourthDay) {
  // Days 1 to 4 are stored as given, and the tested values above 4 or below 1 are stored as 1.
  for (auto [day, stored] : {std::pair{1, 1}, {4, 4}, {5, 1}, {9, 1}, {0, 1}, {-1, 1}}) {
    DailyReward::SetDay(day);
    EXPECT_EQ(game.prefs().GetInt("GameDay"), stored) << day;
    EXPECT_EQ(DailyReward::GetDay(), stored) << day;
  }
  // With no stored day at all, as on a new install, the cycle starts at day 1.
  game.prefs().DeleteKey("GameDay");
  EXPECT_EQ(DailyReward::GetDay(), 1);
}

// A store changed from outside can hold any "GameDay". The panel that
// opens must still offer a day to claim, since the claim is what closes it.
TEST_F(DailyRewardTest, StoredDayOutsideTheCycleOffersDayOne) {
  log::Capture log;
  int coins = 0;
  for (int stored : {0, 5, -1, 99}) {
    SCOPED_TRACE(stored);
    game.prefs().SetInt("GameDay", stored);
    // Moves past the claim made in the previous round, so that the panel is due again and opens
    // with the bad day.
    game.date().Advance(24 * 3600);
    EnterMenu();
    ASSERT_EQ(PanelScale(), 1.0f);
    for (int day = 1; day <= 4; ++day) {
      EXPECT_EQ(Claim(day).interactable, day == 1) << day;
      EXPECT_EQ(daily->todaySymbol[static_cast<std::size_t>(day)]->activeSelf(), day == 1) << day;
    }
    game.Click("claimButton1");
    coins += kDailyRewardCoins[1];
    EXPECT_EQ(GameData::GetCoins(), coins);
    EXPECT_EQ(game.prefs().GetInt("GameDay"), 2) << "the cycle goes on from day 1";
    game.Run(0.5f);
    EXPECT_EQ(PanelScale(), 0.0f) << "the claim closes the panel";
    // The capture spans all rounds, but the message contains the stored number, so each round
    // counts only its own line.
    EXPECT_EQ(log.Count("GameDay " + std::to_string(stored) +
                        " is not a day of the cycle; day 1 is offered"),
              1);
  }
}

}  // namespace
}  // namespace ps
