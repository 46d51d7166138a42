/*
 * Tests the showroom as the player meets it, through clicks in the full menu scene with its
 * camera, labels and messages. EnterShowroom() brings a test to the screen, and ModelShown() tells
 * which model is on display. The tests cover browsing both families, buying with coins, and
 * unlocking by videos. Stored values that are meant to affect the opening, such as coins or the
 * chosen vehicle, are set before entering.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/animator.h"
#include "data/game_data.h"
#include "menu/menu_camera_rig.h"
#include "tests/menu/menu_fixture.h"

namespace ps::testing {
namespace {

class ShowroomTest : public MenuTest {
 protected:
  void EnterShowroom() {
    Enter();
    Open("PlayerSelection");
  }
  // The one model of either family on display.
  std::string ModelShown() {
    std::string shown;
    for (const auto* family : {&menu().showroom.rallyCars, &menu().showroom.retroCars})
      for (GameObject* car : *family)
        if (car && car->activeSelf()) shown += (shown.empty() ? "" : ",") + car->name();
    return shown;
  }
};

TEST_F(ShowroomTest, EmptyStoreOpensOnTheFirstRallyModelOpen) {
  EnterShowroom();
  EXPECT_EQ(ModelShown(), "rally1");
  EXPECT_EQ(game().TextOf("priceText"), "0");
  EXPECT_EQ(game().TextOf("watchToUnlockCarNText"), "5X");
  EXPECT_TRUE(Shown("unlockItem"));
  EXPECT_FALSE(Shown("lockItem"));
  EXPECT_FALSE(Shown("messagePlayerUnlock"));
  EXPECT_TRUE(Shown("tapType1"));
  EXPECT_FALSE(Shown("tapType2"));
  EXPECT_FALSE(Shown("defaultCar"));
  EXPECT_EQ(Obj("playBtn_Player")->transform().localScale().x, 1);
  EXPECT_EQ(Obj("cam")->GetComponent<Animator>()->GetInteger("Index"), 1);

  game().Click("closeBtn_PlayerSelection");
  // The camera's index goes back at the click itself, before the 0.465 s delay of the level list
  // is over.
  EXPECT_EQ(Obj("cam")->GetComponent<Animator>()->GetInteger("Index"), 0);
  game().Run(1);
  // A closed showroom keeps its play button at scale 0 and its top bar moved to y 850, which is
  // how its leaving is recognised here.
  EXPECT_EQ(Obj("playBtn_Player")->transform().localScale().x, 0);
  EXPECT_EQ(Obj("topBa_Playerr")->transform().localPosition().y, 850);
}

TEST_F(ShowroomTest, CameraTurnsToTheShowroomAndTheModelTurnsOnItsStand) {
  Enter();
  GameObject* cam = Obj("cam");
  // The first view belongs to the menu and the second to the showroom; the size is asserted
  // because both are indexed below.
  const auto& views = cam->GetComponent<MenuCameraRig>()->views;
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(cam->transform().localPosition(), views[0].position);
  Open("PlayerSelection");
  game().Run(2);
  EXPECT_LT(Distance(cam->transform().localPosition(), views[1].position), 0.01f);
  GameObject* model = Obj("rally1");
  float before = model->transform().localEulerAngles().y;
  game().Run(0.5f);
  // Half a second must turn the model by more than 5 degrees; the absolute value accepts either
  // direction.
  EXPECT_GT(std::abs(model->transform().localEulerAngles().y - before), 5);
  game().Click("closeBtn_PlayerSelection");
  game().Run(2);
  EXPECT_LT(Distance(cam->transform().localPosition(), views[0].position), 0.01f);
}

TEST_F(ShowroomTest, SecondFamilyWaitsForLevelFiveButItsModelsStillBrowse) {
  EnterShowroom();
  game().Click("typeBtn2");
  EXPECT_EQ(GameData::GetCarMode(), 2);
  EXPECT_TRUE(Shown("tapType2"));
  EXPECT_FALSE(Shown("tapType1"));
  EXPECT_TRUE(Shown("messagePlayerUnlock"));
  EXPECT_FALSE(Shown("unlockItem"));
  EXPECT_FALSE(Shown("lockItem"));
  game().Click("nextPlayerBtn");
  EXPECT_EQ(ModelShown(), "retro2");
  EXPECT_TRUE(Shown("messagePlayerUnlock"));

  // Level 5 is opened while the showroom is in view. The next arrow click checks the condition
  // again, which removes the message and shows the state of the model itself.
  GameData::UnlockLevel(5, 1);
  game().Click("prePlayerBtn");
  EXPECT_EQ(ModelShown(), "retro1");
  EXPECT_FALSE(Shown("messagePlayerUnlock"));
  EXPECT_TRUE(Shown("unlockItem"));

  game().Click("typeBtn1");
  EXPECT_EQ(ModelShown(), "rally1") << "each family keeps its own index";
}

TEST_F(ShowroomTest, ArrowsStopAtEachFamilysEnds) {
  GameData::UnlockLevel(5, 1);
  EnterShowroom();
  // Nine clicks are more than either family needs, with seven rally and five retro models, so the
  // surplus clicks test the stop at each end.
  for (int i = 0; i < 9; ++i) game().Click("nextPlayerBtn");
  EXPECT_EQ(ModelShown(), "rally7");
  EXPECT_EQ(game().TextOf("priceText"), "200000");
  EXPECT_EQ(game().TextOf("watchToUnlockCarNText"), "10X");
  for (int i = 0; i < 9; ++i) game().Click("prePlayerBtn");
  EXPECT_EQ(ModelShown(), "rally1");
  game().Click("typeBtn2");
  for (int i = 0; i < 9; ++i) game().Click("nextPlayerBtn");
  EXPECT_EQ(ModelShown(), "retro5");
  EXPECT_EQ(menu().showroom.indexRetroCar, 5);
}

TEST_F(ShowroomTest, StoredVehicleBeyondTheFamilyShowsItsLastModel) {
  game().prefs().SetInt("CarMode", 2);
  // Vehicle 7 exists among the rally models but not among the five retro ones, so the index is
  // brought down to 5.
  game().prefs().SetInt("Vehicle", 7);
  GameData::UnlockLevel(5, 1);
  EnterShowroom();
  EXPECT_EQ(ModelShown(), "retro5");
}

TEST_F(ShowroomTest, BuyingNeedsTheWholePrice) {
  struct Case {
    int coins;
    bool opens;
    int left;
    const char* message;
  };
  // Model 2 costs 50000: the exact sum buys it and leaves 0, while one coin less changes neither
  // the lock nor the coins.
  for (Case c : {Case{50000, true, 0, "You just unlock a new Vehicle"},
                 Case{49999, false, 49999, "You have insufficient Coins"}}) {
    SCOPED_TRACE(c.coins);
    Reset();
    // Set after Reset() and before entering, so that the visit starts with these coins.
    GameData::SetCoins(c.coins);
    EnterShowroom();
    game().Click("nextPlayerBtn");
    ASSERT_TRUE(Shown("lockItem"));
    EXPECT_EQ(game().TextOf("priceText"), "50000");
    game().Click("buyBtn_Player");
    EXPECT_EQ(GameData::IsVehicleUnlock(2, 1), c.opens);
    EXPECT_FALSE(GameData::IsVehicleUnlock(2, 2)) << "the other family's model 2 stays locked";
    EXPECT_EQ(GameData::GetCoins(), c.left);
    EXPECT_EQ(game().TextOf("coinsTxt"), std::to_string(c.left));
    EXPECT_EQ(game().TextOf("destMTxt"), c.message);
    EXPECT_EQ(Shown("unlockItem"), c.opens);
    EXPECT_EQ(Shown("lockItem"), !c.opens);
  }
}

// Progress is kept by model number, not by family: two of the eight videos watched for rally3
// leave 6X on retro3 as well. The stored count also survives a new visit, although the index
// itself does not.
TEST_F(ShowroomTest, VideoCountIsSharedByBothFamiliesAndKeptAcrossVisits) {
  GameData::UnlockLevel(5, 1);
  EnterShowroom();
  game().Click("nextPlayerBtn");
  game().Click("nextPlayerBtn");
  ASSERT_EQ(ModelShown(), "rally3");
  game().Click("watchBtn_Player");
  game().Run(1);
  EXPECT_EQ(game().TextOf("videoPopUpMsg"), "Watch 8 video to unlock this Vehicle");
  game().Click("okBtn_VideoPopUp");
  EXPECT_EQ(menu().rewards.rewardFor, "Car");
  EXPECT_EQ(game().TextOf("destTTxt"), "PLEASE WAIT!");
  menu().OnCallBackVideo();
  menu().OnCallBackVideo();  // the third video is closed early: no callback
  EXPECT_EQ(game().TextOf("watchToUnlockCarNText"), "6X");
  game().Click("typeBtn2");
  game().Click("nextPlayerBtn");
  game().Click("nextPlayerBtn");
  ASSERT_EQ(ModelShown(), "retro3");
  EXPECT_EQ(game().TextOf("watchToUnlockCarNText"), "6X");

  // No Reset() here, so the second visit reads what the first one stored.
  Enter();
  Open("PlayerSelection");
  EXPECT_EQ(menu().showroom.indexRetroCar, 1) << "the index starts again each visit";
  game().Click("nextPlayerBtn");
  game().Click("nextPlayerBtn");
  EXPECT_EQ(game().TextOf("watchToUnlockCarNText"), "6X");
  // Model 3 is on display again, with 8 - 2 = 6 videos still to watch.
  EXPECT_EQ(menu().GetNVideoCount(), 6);
}

TEST_F(ShowroomTest, LastVideoOfTheChainOpensTheModel) {
  EnterShowroom();
  game().Click("nextPlayerBtn");
  menu().OnWatchToUnlockCar();
  // Model 2 needs six videos: five leave 1X and the model locked, and the sixth opens it and
  // clears the reward kind and the visit's count.
  for (int i = 0; i < 5; ++i) menu().OnCallBackVideo();
  EXPECT_FALSE(GameData::IsVehicleUnlock(2, 1));
  EXPECT_EQ(game().TextOf("watchToUnlockCarNText"), "1X");
  menu().OnCallBackVideo();
  EXPECT_TRUE(GameData::IsVehicleUnlock(2, 1));
  EXPECT_EQ(menu().rewards.rewardFor, "");
  EXPECT_EQ(menu().rewards.watchCount, 0);
  EXPECT_EQ(game().TextOf("destMTxt"), "You just unlock a new Vehicle");
  EXPECT_TRUE(Shown("unlockItem"));
}

}  // namespace
}  // namespace ps::testing
