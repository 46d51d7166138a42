/*
 * Tests MenuShowroom without the menu scene, on two small families of hidden objects. The
 * constructor wires the models, labels and panels, reads the stored index and mode, and opens the
 * showroom, so each test starts with the first rally model on display. From there the tests call
 * the arrow, family, buying and video methods directly and read the result from the active
 * objects, the label texts and GameData. The videos themselves are only noted by the owner.
 */
#include <gtest/gtest.h>

#include "core/ui.h"
#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "menu/menu_rewards.h"
#include "menu/menu_screens.h"
#include "menu/menu_services.h"
#include "menu/menu_showroom.h"
#include "tests/menu/menu_part_fixture.h"

namespace ps::testing {
namespace {

// Three rally models and two retro ones: the arrows' ends follow the models given.
class ShowroomPartTest : public MenuPartTest {
 protected:
  ShowroomPartTest() {
    // Slot 0 stays null so that the models, like the two tap markers below, are numbered from 1.
    showroom.rallyCars = {nullptr};
    showroom.retroCars = {nullptr};
    for (int n = 1; n <= 3; ++n) showroom.rallyCars.push_back(Hidden("rally" + std::to_string(n)));
    for (int n = 1; n <= 2; ++n) showroom.retroCars.push_back(Hidden("retro" + std::to_string(n)));
    showroom.tapType = {nullptr, &Object("tapType1"), &Object("tapType2")};
    showroom.unlockItem = &Object("unlockItem");
    showroom.lockItem = &Object("lockItem");
    showroom.messagePlayerUnlock = &Object("messagePlayerUnlock");
    showroom.priceText = &Make<Text>("priceText");
    showroom.watchToUnlockCarNText = &Make<Text>("watchToUnlockCarNText");
    showroom.SetCarIndex();
    showroom.SetCarMode();
    showroom.TweenPlayerSelection();
  }
  // Models start inactive, so one found active later was turned on by the showroom.
  GameObject* Hidden(const std::string& name) {
    GameObject& o = Object(name);
    o.SetActive(false);
    return &o;
  }
  // Names are joined by commas, so a model left on by mistake would read as "rally1,retro1" and
  // fail the comparison.
  std::string Shown() {
    std::string shown;
    for (const auto* family : {&showroom.rallyCars, &showroom.retroCars})
      for (GameObject* car : *family)
        if (car && car->activeSelf()) shown += (shown.empty() ? "" : ",") + car->name();
    return shown;
  }
  bool On(GameObject* o) { return o->activeSelf(); }

  MenuServices services{*owner};
  MenuRewards rewards;
  MenuScreens screens{*owner, services};
  // Built from the three members above, so it has to stay below them.
  MenuShowroom showroom{*owner, screens, services, rewards};
};

TEST_F(ShowroomPartTest, ArrowsStepEachFamilyBetweenItsEndsAndShowOneModel) {
  EXPECT_EQ(screens.currentPage, "PlayerSelection");
  EXPECT_EQ(Shown(), "rally1");
  EXPECT_TRUE(On(showroom.unlockItem));
  EXPECT_EQ(showroom.watchToUnlockCarNText->text, "5X");
  // Four steps from model 1 of three: the index reaches 3 after two, and the other two change
  // nothing.
  for (int i = 0; i < 4; ++i) showroom.OnNextPlayer();
  EXPECT_EQ(Shown(), "rally3");
  EXPECT_EQ(showroom.priceText->text, "80000");
  EXPECT_TRUE(On(showroom.lockItem));

  showroom.OnTapCars(2);
  EXPECT_EQ(Shown(), "retro1");
  EXPECT_TRUE(On(showroom.tapType[2]));
  EXPECT_FALSE(On(showroom.tapType[1]));
  EXPECT_TRUE(On(showroom.messagePlayerUnlock)) << "the second family waits for level 5";
  EXPECT_FALSE(On(showroom.unlockItem));
  EXPECT_FALSE(On(showroom.lockItem));
  for (int i = 0; i < 4; ++i) showroom.OnNextPlayer();
  EXPECT_EQ(Shown(), "retro2");
  for (int i = 0; i < 4; ++i) showroom.OnPrePlayer();
  EXPECT_EQ(Shown(), "retro1");

  showroom.OnTapCars(3);  // no such family: nothing changes
  EXPECT_EQ(GameData::GetCarMode(), 2);
  showroom.OnTapCars(1);
  EXPECT_EQ(Shown(), "rally3") << "each family keeps its own index";
}

TEST_F(ShowroomPartTest, BuyingNeedsTheWholePriceOfTheModelOnDisplay) {
  struct Case {
    int coins;
    bool opens;
    int left;
  };
  for (Case c : {Case{50000, true, 0}, Case{49999, false, 49999}}) {
    SCOPED_TRACE(c.coins);
    // Both cases share one store and the first one buys model 2, so it is locked again here.
    game.prefs().SetString("IsVehicleUnlock2OfMode1", "");
    GameData::SetCoins(c.coins);
    // The index is set directly, without the arrows, so CheckPlayerDetail() has to bring the
    // labels and lock up to date before the purchase.
    showroom.indexRallycar = 2;
    showroom.CheckPlayerDetail();
    ASSERT_TRUE(On(showroom.lockItem));
    showroom.BuyCarusingCoins();
    EXPECT_EQ(GameData::IsVehicleUnlock(2, 1), c.opens);
    EXPECT_FALSE(GameData::IsVehicleUnlock(2, 2));
    EXPECT_EQ(GameData::GetCoins(), c.left);
    EXPECT_EQ(On(showroom.unlockItem), c.opens);
  }
}

// Two videos already watched this visit for a level count towards the model:
// model 2 needs six, so four more open it.
TEST_F(ShowroomPartTest, TheVideoChainCountsOnFromTheVisitsCountAndOpensTheModel) {
  showroom.OnNextPlayer();
  rewards.watchCount = 2;
  showroom.OnWatchToUnlockCar();
  EXPECT_EQ(rewards.rewardFor, "Car");
  EXPECT_EQ(showroom.watchCount_, 6);
  for (int i = 0; i < 3; ++i) showroom.OnVideoWatched();
  EXPECT_FALSE(GameData::IsVehicleUnlock(2, 1));
  // Only the three videos of this chain are stored, not the two from earlier in the visit. The
  // label uses the stored count, 6 - 3 = 3, although the visit's count stands at 5 and a single
  // video is left.
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Car"), 3);
  EXPECT_EQ(showroom.watchToUnlockCarNText->text, "3X");
  EXPECT_EQ(showroom.GetNVideoCount(), 3);
  game.Run(0.6f);
  // Each video that did not finish the chain schedules the next one, hence three calls for three
  // videos.
  EXPECT_EQ(Called(), (std::vector<std::string>(3, "ShowRewardVideo")));

  showroom.OnVideoWatched();
  EXPECT_TRUE(GameData::IsVehicleUnlock(2, 1));
  EXPECT_EQ(rewards.rewardFor, "");
  EXPECT_EQ(rewards.watchCount, 0);
  EXPECT_TRUE(On(showroom.unlockItem));
  EXPECT_FALSE(On(showroom.lockItem));
  game.Run(1);
  EXPECT_EQ(owner->calls.size(), 3u) << "no video after the model opened";
}

}  // namespace
}  // namespace ps::testing
