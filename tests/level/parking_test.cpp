#include <gtest/gtest.h>

#include "core/runtime.h"
#include "core/ui.h"
#include "level/game_manager.h"
#include "tests/level/level_fixture.h"

namespace ps {
namespace {

using testing::LevelTest;

constexpr float kBayZ = 40;  // Level1's bay lies straight ahead of the spawn

class Parking : public LevelTest {
 protected:
  Image& ring() { return *gm().parking.parkingImage; }
  bool completed() { return !Events("level", "complete").empty(); }
};

// The lever goes to P as level 1 starts; driving into the bay with it there
// starts nothing, and neither does standing there in D. Only a fresh move to
// P does, and the level completes 4 s later with the ring full.
TEST_F(Parking, StandingInTheBayCompletesFourSecondsAfterTheLeverReachesPark) {
  Enter(1);
  gm().OnParkGear();  // the lever's move to P at the start
  ASSERT_TRUE(DriveTo(0, kBayZ));
  EXPECT_TRUE(gm().parking.isStay);
  game.Run(5);
  EXPECT_FALSE(ring().gameObject().activeSelf());
  EXPECT_FALSE(completed());

  gm().OnParkGear();
  EXPECT_TRUE(ring().gameObject().activeSelf());
  EXPECT_EQ(ring().fillAmount, 0);
  const float fills[] = {0.35f, 0.7f, 1};
  for (float fill : fills) {
    game.Run(1);
    EXPECT_FLOAT_EQ(ring().fillAmount, fill);
  }
  EXPECT_NE(game.Find("fireEffect"), nullptr) << "the effect shows with the full ring";
  EXPECT_FALSE(game.IsActive("pauseBtn")) << "the HUD goes with it";
  EXPECT_FALSE(completed());
  game.Run(1);
  EXPECT_TRUE(completed());
  EXPECT_TRUE(gm().isPageThere);
  EXPECT_FALSE(ring().gameObject().activeInHierarchy()) << "the ring goes with the panel up";
}

TEST_F(Parking, LeavingTheBayDuringTheCheckStopsIt) {
  Enter(1);
  ASSERT_TRUE(DriveTo(0, kBayZ));
  gm().OnParkGear();
  game.Run(2.5f);
  ASSERT_TRUE(DriveUntil([&] { return !gm().parking.isback; }, 1));
  EXPECT_FALSE(gm().parking.isStay);
  EXPECT_FALSE(ring().gameObject().activeSelf());
  EXPECT_EQ(ring().fillAmount, 0);
  car().throttleInput = 0;
  car().brakeInput = 1;
  game.Run(4);
  EXPECT_FALSE(completed());
}

// Moving the lever out of P and back restarts the check; the earlier one
// must not complete the level once the vehicle has driven off.
TEST_F(Parking, ARestartedCheckLeavesNoEarlierOneRunning) {
  Enter(1);
  ASSERT_TRUE(DriveTo(0, kBayZ));
  gm().OnParkGear();
  game.Run(1);
  gm().OnParkGear();
  EXPECT_EQ(ring().fillAmount, 0);
  game.Run(2);
  ASSERT_TRUE(DriveUntil([&] { return !gm().parking.isback; }, 1));
  game.Run(3);
  EXPECT_FALSE(completed());
}

TEST_F(Parking, MessagesAreMatchedExactly) {
  Enter(1);
  for (const char* part : {"front", "FRONT", "Front ", "Centre", ""}) gm().OnPark(part);
  EXPECT_FALSE(gm().parking.isFront || gm().parking.isback || gm().parking.isMiddle)
      << "only the exact names count";
  gm().OnPark("Front");
  gm().OnPark("Back");
  EXPECT_FALSE(gm().parking.isStay);
  gm().OnPark("Middle");
  EXPECT_TRUE(gm().parking.isStay);

  gm().OnParkGear();
  gm().OnNotPark("back");  // not a part of the bay: the check goes on
  EXPECT_TRUE(gm().parking.isStay);
  game.Run(4.1f);
  EXPECT_TRUE(completed());
}

// The bay's volumes see the vehicle's probes by their exact object names.
TEST_F(Parking, VolumesCountOnlyTheColliderTheyWaitFor) {
  struct Case {
    const char* name;
    bool counts;
  };
  for (const Case& c : {Case{"middle", true}, Case{"Middle", false}, Case{"middle2", false},
                        Case{"colBody", false}}) {
    Enter(1);
    GameObject& probe = Probe(c.name, {0, 1.2f, kBayZ});
    game.Run(0.1f);
    EXPECT_EQ(gm().parking.isMiddle, c.counts) << c.name;
    EXPECT_FALSE(gm().parking.isFront || gm().parking.isback) << c.name;
    probe.transform().SetPosition({0, 1.2f, 0});  // out again
    game.Run(0.1f);
    EXPECT_FALSE(gm().parking.isMiddle) << c.name;
  }
}

// A vehicle removed while standing in the bay never reports leaving it; the
// crash continue's new one, far away, must not count as parked.
TEST_F(Parking, AReplacedVehicleNoLongerCountsAsParked) {
  Enter(1);
  ASSERT_TRUE(DriveTo(0, kBayZ));  // past the save point on the way
  ASSERT_TRUE(gm().parking.isStay);
  gm().rewardFor = "SavePlayer";
  gm().OnCallBackVideo();
  gm().OnParkGear();
  game.Run(5);
  EXPECT_FALSE(completed());
}

TEST_F(Parking, TheFinishLineCompletesOneSecondAfterThePlayerCrossesIt) {
  Enter(4);  // ends in a finish line
  // Something else crossing it is ignored, even named like the body.
  GameObject& probe = Probe("colBody", {0, 1.5f, 40});
  game.Run(1.5f);
  EXPECT_EQ(game.Find("fireEffect"), nullptr);
  game.rt().Destroy(probe);

  PlaceCar({0, 0.7f, 30});
  ASSERT_TRUE(DriveUntil([&] { return game.Find("fireEffect") != nullptr; }, 5));
  EXPECT_FALSE(game.IsActive("pauseBtn"));
  EXPECT_FALSE(completed());
  game.Run(0.95f);
  EXPECT_FALSE(completed());
  game.Run(0.1f);
  EXPECT_TRUE(completed());
}

TEST_F(Parking, TheEffectRemovesItself) {
  Enter(1);
  gm().LoadEffect();
  GameObject* effect = game.Find("fireEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().position().z, carPosition().z, 0.01f);
  game.Run(2);
  EXPECT_EQ(game.Find("fireEffect"), nullptr);
}

TEST_F(Parking, DirectionSignsChangeTheArrow) {
  Enter(2);  // the bay lies to the left
  RawImage& arrow = *gm().directionImage;
  EXPECT_FALSE(arrow.enabled());
  ASSERT_TRUE(DriveUntil([&] { return arrow.enabled(); }, 8));
  EXPECT_EQ(arrow.texture, "arrow_left");
  EXPECT_GT(carPosition().z, -2.5f) << "at the sign, not before";

  // Any collider whose name holds "colBody" counts; the arrow stays between signs.
  struct Case {
    const char* name;
    bool counts;
  };
  for (const Case& c : {Case{"rearcolBody2", true}, Case{"colbody", false}, Case{"front", false}}) {
    arrow.texture = "before";
    Probe(c.name, {-20, 1.5f, 0});
    game.Run(0.1f);
    EXPECT_EQ(arrow.texture, c.counts ? "arrow_left" : "before") << c.name;
  }
  gm().ShowDirection(99);  // no such picture
  EXPECT_EQ(arrow.texture, "before");
}

}  // namespace
}  // namespace ps
