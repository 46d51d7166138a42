/*
 * Tests the parking rule without a vehicle or a scene: the three volumes report by name, and the
 * lever's move to P starts a timed check. OnPark and OnNotPark keep the flags that isStay sums up,
 * and OnParkGear starts the ring only while isStay holds. The ring fills over three seconds, then
 * onHeld fires, and onParked follows a second later. The fixture records the game time of both
 * calls.
 */
#include "level/parking_check.h"

#include <gtest/gtest.h>

#include "core/ui.h"
#include "tests/level/part_fixture.h"

namespace ps {
namespace {

class ParkingPart : public testing::PartTest {
 protected:
  ParkingPart() {
    parking.parkingImage = &Make<Image>("parkingImage");
    parking.parkingImage->gameObject().SetActive(false);
    parking.onHeld = [this] { heldAt = Now(); };
    parking.onParked = [this] { parkedAt = Now(); };
  }
  void Occupy() {
    for (const char* v : {"Front", "Back", "Middle"}) parking.OnPark(v);
  }
  Image& ring() { return *parking.parkingImage; }

  ParkingCheck parking{*owner};
  // Game time is not negative, so -1 means the call has not come, and tests check for that with a
  // value below 0.
  double heldAt = -1, parkedAt = -1;
};

TEST_F(ParkingPart, StayingNeedsAllThreeVolumesByTheirExactNames) {
  const struct {
    std::vector<const char*> entered;
    bool stays;
  } cases[] = {
      {{"Front", "Back", "Middle"}, true},
      {{"Middle", "Back", "Front"}, true},
      {{"Front", "Back"}, false},
      {{"front", "Back", "Middle"}, false},
      {{"Front", "Back", "Middle "}, false},
  };
  for (const auto& c : cases) {
    // A new check for each row, so volumes entered in one row do not count in the next.
    ParkingCheck p{*owner};
    for (const char* v : c.entered) p.OnPark(v);
    EXPECT_EQ(p.isStay, c.stays) << c.entered.size() << " " << c.entered[0];
  }
}

TEST_F(ParkingPart, TheLeverInPFillsTheRingThenParksASecondLater) {
  Occupy();
  double start = Now();
  parking.OnParkGear();
  EXPECT_TRUE(ring().gameObject().activeSelf());
  EXPECT_EQ(ring().fillAmount, 0);
  // The ring steps once a second: 0.35, 0.7, then 1. The extra 0.05 s in the first wait keeps the
  // readings clear of the steps themselves.
  const std::pair<float, float> fills[] = {{1.05f, 0.35f}, {1, 0.7f}, {1, 1}};
  for (auto [after, fill] : fills) {
    game.Run(after);
    EXPECT_EQ(ring().fillAmount, fill);
  }
  EXPECT_NEAR(heldAt - start, 3, 0.05);
  EXPECT_LT(parkedAt, 0);
  game.Run(1);
  EXPECT_NEAR(parkedAt - start, 4, 0.05);
}

TEST_F(ParkingPart, LeavingAVolumeDuringTheCheckStopsItAndHidesTheRing) {
  Occupy();
  parking.OnParkGear();
  game.Run(2);
  parking.OnNotPark("Back");
  EXPECT_FALSE(parking.isStay);
  EXPECT_FALSE(ring().gameObject().activeSelf());
  EXPECT_EQ(ring().fillAmount, 0);
  game.Run(5);
  EXPECT_LT(heldAt, 0);
  EXPECT_LT(parkedAt, 0);
}

TEST_F(ParkingPart, ThirdVolumeBackAfterLeavingNeedsTheLeverAgain) {
  Occupy();
  parking.OnNotPark("Front");
  // Being back in all three volumes restores isStay but not the check that leaving had ended.
  parking.OnPark("Front");
  EXPECT_TRUE(parking.isStay);
  game.Run(5);
  EXPECT_LT(parkedAt, 0) << "no check without the lever";
}

TEST_F(ParkingPart, TheLeverOutsideTheBayOrAnUnknownVolumeLeavingChangesNothing) {
  // Pulled before the bay is occupied, the lever is not remembered; it has to be moved again after
  // Occupy.
  parking.OnParkGear();
  EXPECT_FALSE(ring().gameObject().activeSelf());
  Occupy();
  parking.OnParkGear();
  parking.OnNotPark("Roof");
  EXPECT_TRUE(parking.isStay);
  game.Run(4.1f);
  EXPECT_GT(parkedAt, 0);
}

TEST_F(ParkingPart, ASecondLeverRestartsTheCheckAndForgetClearsTheBay) {
  Occupy();
  parking.OnParkGear();
  RoutineHandle first = parking.parkingRoutine;
  game.Run(2);
  parking.OnParkGear();
  // This is what shows the first check gone: had it kept running, its onParked would come 2 s
  // after the restart, and the second one would overwrite that time before it is read.
  EXPECT_FALSE(Running(first));
  double restarted = Now();
  game.Run(4.1f);
  EXPECT_NEAR(parkedAt - restarted, 4, 0.05);

  parking.Forget();
  EXPECT_FALSE(parking.isFront || parking.isback || parking.isMiddle || parking.isStay);
}

}  // namespace
}  // namespace ps
