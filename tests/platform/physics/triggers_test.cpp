// Trigger volumes: which pairs report, the enter / stay / exit sequence per
// collider, and what happens when objects come and go during an overlap.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/platform/physics/physics_fixture.h"

namespace ps::test {
namespace {

class Triggers : public PhysicsTest {
 protected:
  // A static 2 m trigger cube at the origin with a log on it.
  EventLog& Bay(Vec3 at = {}) {
    BoxCollider& bay = Box("bay", at, {2, 2, 2}, true);
    return bay.gameObject().AddComponent<EventLog>();
  }
  // A kinematic body with named 0.5 m probe colliders as children.
  GameObject& Car(Vec3 at, std::vector<std::pair<const char*, Vec3>> probes) {
    Runtime::BuildScope scope(rt);
    GameObject& car = rt.CreateObject("car");
    car.transform().SetPosition(at);
    car.AddComponent<Rigidbody>().SetKinematic(true);
    for (auto& [name, local] : probes) Box(name, local, {0.5f, 0.5f, 0.5f}, false, &car);
    return car;
  }
  // The events naming `who`, with runs of stays folded into one.
  static std::vector<std::string> Folded(const std::vector<std::string>& events,
                                         const std::string& who) {
    std::vector<std::string> out;
    for (auto& e : events) {
      if (e.size() < who.size() || e.compare(e.size() - who.size(), who.size(), who) != 0 ||
          e[e.size() - who.size() - 1] != ' ')
        continue;
      if (!out.empty() && out.back() == e && e.rfind("stay", 0) == 0) continue;
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(Triggers, ABodyDrivenThroughTheBayEntersStaysAndExitsPerCollider) {
  EventLog& bay = Bay();
  GameObject& car = Car({0, 0, -6}, {{"front", {0, 0, 1}}, {"back", {0, 0, -1}}});
  EventLog& carLog = car.AddComponent<EventLog>();
  EventLog& frontLog = car.FindChild("front")->AddComponent<EventLog>();
  for (int i = 0; i < 48; ++i) {
    car.transform().Translate({0, 0, 0.25f});
    Steps(1);
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(Folded(bay.events, "front"), (V{"enter front", "stay front", "exit front"}));
  EXPECT_EQ(Folded(bay.events, "back"), (V{"enter back", "stay back", "exit back"}));
  EXPECT_GT(bay.Count("stay front"), 4);
  // The front probe enters before the back one.
  auto firstOf = [&](const std::string& e) {
    return std::find(bay.events.begin(), bay.events.end(), e) - bay.events.begin();
  };
  EXPECT_LT(firstOf("enter front"), firstOf("enter back"));
  // The probe's own object hears the bay, and so does the body's object,
  // once for each of its colliders.
  EXPECT_EQ(Folded(frontLog.events, "bay"), (V{"enter bay", "stay bay", "exit bay"}));
  EXPECT_EQ(carLog.Count("enter bay"), 2);
  EXPECT_EQ(carLog.Count("exit bay"), 2);
}

TEST_F(Triggers, StayComesEveryStepAfterTheEnterAndNamesTheColliderExactly) {
  EventLog& bay = Bay();
  Car({0, 0, 0}, {{"front", {0, 0, 0.3f}}, {"Front", {0, 0, -0.3f}}});
  Steps(10);
  EXPECT_EQ(bay.Count("enter front"), 1);
  EXPECT_EQ(bay.Count("stay front"), 9);
  EXPECT_EQ(bay.Count("enter Front"), 1);
  EXPECT_EQ(bay.Count("stay Front"), 9);
  EXPECT_EQ(bay.events.size(), 20u);
}

// A Stay handler that takes a known while.
class SlowListener : public Component {
 public:
  void OnTriggerStay(Collider&) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

// The benchmark tells the game's handlers' time apart from the physics
// layer's: it is counted in the steps' time and given on its own, at least
// as long as the handlers were made to take, and nothing when none listens.
TEST_F(Triggers, TimedStepsCountTheHandlersTimeApart) {
  BoxCollider& bay = Box("bay", {}, {2, 2, 2}, true);
  Car({0, 0, 0}, {{"front", {0, 0, 0.3f}}});
  world.TimeSteps(true);
  Steps(3);  // an enter, then stays: nobody listens yet
  EXPECT_EQ(world.stepTimes().steps, 3);
  EXPECT_LT(world.stepTimes().handlers, 0.001);
  bay.gameObject().AddComponent<SlowListener>();
  Steps(10);
  const BulletPhysics::StepTimes& t = world.stepTimes();
  EXPECT_EQ(t.steps, 13);
  EXPECT_GE(t.handlers, 10 * 0.002 * 0.95);  // the tick rate is an estimate
  EXPECT_LE(t.handlers, t.total);
  EXPECT_LE(t.bullet, t.total - t.handlers);
}

TEST_F(Triggers, TwoCollidersEnteringInOneStepBothReport) {
  EventLog& pickup = Bay();
  GameObject& a = Car({-10, 0, 0}, {{"colBody", {}}});
  GameObject& b = Car({10, 0, 0}, {{"colBody", {}}});
  Steps(2);
  ASSERT_TRUE(pickup.events.empty());
  a.transform().SetPosition({-0.3f, 0, 0});
  b.transform().SetPosition({0.3f, 0, 0});
  Steps(1);
  EXPECT_EQ(pickup.events, (std::vector<std::string>{"enter colBody", "enter colBody"}));
}

// A pickup that removes itself when the first collider enters.
class TakeOnce : public Component {
 public:
  int* taken = nullptr;  // outlives the pickup
  void OnTriggerEnter(Collider&) override {
    ++*taken;
    runtime().Destroy(gameObject());
  }
};

// A handler that removes another trigger met in the same step and then
// casts a ray: the events still to come must not see freed entries.
class ClearAndLook : public Component {
 public:
  GameObject* other = nullptr;
  bool looked = false;
  void OnTriggerEnter(Collider&) override {
    if (looked) return;
    looked = true;
    other->SetActive(false);  // leaves the world at once
    runtime().physics()->Raycast({0, 5, 0}, {0, -1, 0}, 10, nullptr);
  }
};

class CountEnters : public Component {
 public:
  int* heard = nullptr;  // outlives the object
  void OnTriggerEnter(Collider&) override { ++*heard; }
};

TEST_F(Triggers, ARaycastFromAHandlerAfterARemovalLeavesTheRestOfThePassSound) {
  BoxCollider& first = Box("first", {-0.5f, 0, 0}, {2, 2, 2}, true);
  BoxCollider& second = Box("second", {0.5f, 0, 0}, {2, 2, 2}, true);
  auto& look = first.gameObject().AddComponent<ClearAndLook>();
  look.other = &second.gameObject();
  int heard = 0;
  second.gameObject().AddComponent<CountEnters>().heard = &heard;
  Car({0, 0, 0}, {{"probe", {}}});
  Steps(2);
  EXPECT_TRUE(look.looked);
  EXPECT_EQ(heard, 0) << "a removed trigger heard its enter";
}

TEST_F(Triggers, APickupRemovedByItsEnterHearsNothingMore) {
  BoxCollider& pickup = Box("pickup", {}, {2, 2, 2}, true);
  int taken = 0;
  pickup.gameObject().AddComponent<TakeOnce>().taken = &taken;
  GameObject& car = Car({0, 0, 0}, {{"colBody", {0, 0, 0.3f}}, {"colBody", {0, 0, -0.3f}}});
  EventLog& carLog = car.AddComponent<EventLog>();
  Steps(1);
  // Both colliders entered in that step, but once the pickup is destroyed
  // nobody hears of it again, not even the car's side of the same pairs.
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(carLog.events.empty());
  Steps(3);
  EXPECT_TRUE(carLog.events.empty());
  EXPECT_EQ(world.overlapCount(), 0);
}

enum class Removal { kDeactivateObject, kDestroyObject, kDisableCollider, kDestroyBody };

class TriggersRemoval : public Triggers, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggersRemoval, ACollidersGoingDuringAnOverlapGivesNoExit) {
  EventLog& bay = Bay();
  GameObject& car = Car({0, 0, 0}, {{"front", {}}});
  GameObject& front = *car.FindChild("front");
  Steps(3);
  ASSERT_EQ(bay.Take(), (std::vector<std::string>{"enter front", "stay front", "stay front"}));
  switch (GetParam()) {
    case Removal::kDeactivateObject:
      front.SetActive(false);
      break;
    case Removal::kDestroyObject:
      rt.Destroy(front);
      break;
    case Removal::kDisableCollider:
      front.GetComponent<Collider>()->SetEnabled(false);
      break;
    case Removal::kDestroyBody:
      rt.Destroy(car);
      break;
  }
  Steps(3);
  EXPECT_TRUE(bay.events.empty()) << bay.events.front();
  EXPECT_EQ(world.overlapCount(), 0);
  if (GetParam() == Removal::kDeactivateObject) {
    front.SetActive(true);  // back while still inside: a fresh enter
    Steps(1);
    EXPECT_EQ(bay.events, (std::vector<std::string>{"enter front"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Each, TriggersRemoval,
                         ::testing::Values(Removal::kDeactivateObject, Removal::kDestroyObject,
                                           Removal::kDisableCollider, Removal::kDestroyBody));

TEST_F(Triggers, MovesBetweenStepsCountFromTheNewPlace) {
  EventLog& bay = Bay();
  GameObject& car = Car({0, 0, 0}, {{"front", {}}});
  Steps(2);
  car.transform().SetPosition({0, 0, 20});  // teleported away
  Steps(1);
  EXPECT_EQ(bay.Take(), (std::vector<std::string>{"enter front", "stay front", "exit front"}));
  // A car made inside the bay between steps enters at the next step.
  Car({0.2f, 0, 0}, {{"back", {}}});
  Steps(1);
  EXPECT_EQ(bay.Take(), (std::vector<std::string>{"enter back"}));
  // The bay itself moved onto the first car: game code may move a static
  // collider's own object.
  bay.gameObject().transform().SetPosition({0, 0, 20});
  Steps(1);
  EXPECT_EQ(bay.Take(), (std::vector<std::string>{"enter front", "exit back"}));
}

// A body that moved while far from every trigger is met where it is now,
// not where it was last seen near one.
TEST_F(Triggers, AMovingTriggerMeetsABodyWhereItIsNow) {
  GameObject& car = Car({0, 0, 0}, {{"front", {}}});
  GameObject& sensorCar = Car({0, 0, 30}, {});
  Box("sensor", {}, {1, 1, 1}, true, &sensorCar);
  EventLog& log = sensorCar.AddComponent<EventLog>();
  Steps(1);
  car.transform().SetPosition({10, 0, 0});
  Steps(2);
  sensorCar.transform().SetPosition({0, 0, 0});  // where the car was
  Steps(1);
  EXPECT_TRUE(log.events.empty());
  sensorCar.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter front"}));
}

TEST_F(Triggers, ATriggerNeedsABodyOnOneSide) {
  EventLog& bay = Bay();
  BoxCollider& crate = Box("crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Steps(5);
  EXPECT_TRUE(bay.events.empty());
  // Given a kinematic body, the same collider now counts.
  crate.gameObject().AddComponent<Rigidbody>().SetKinematic(true);
  Steps(1);
  EXPECT_EQ(bay.events, (std::vector<std::string>{"enter crate"}));
}

TEST_F(Triggers, ATriggerOnABodyFindsStaticSolids) {
  BoxCollider& kerb = Box("kerb", {0, 0, 0}, {4, 0.2f, 0.4f});
  EventLog& kerbLog = kerb.gameObject().AddComponent<EventLog>();
  Steps(1);  // the kerb is in before any trigger rides on a body
  GameObject& car = Car({0, 0, 5}, {});
  Box("sensor", {}, {1, 1, 1}, true, &car);
  Steps(1);
  car.transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(kerbLog.events, (std::vector<std::string>{"enter sensor"}));
}

// Enough static triggers that they are looked up through their tree.
TEST_F(Triggers, ARowOfManyBaysEachSeeTheCarPassAndOneMovedOntoItAfter) {
  std::vector<EventLog*> bays;
  for (int i = 0; i < 20; ++i) bays.push_back(&Bay({0, 0, 3.0f * i}));
  GameObject& car = Car({0, 0, -3}, {{"front", {}}});
  for (int i = 0; i < 260; ++i) {
    car.transform().Translate({0, 0, 0.25f});
    Steps(1);
  }
  using V = std::vector<std::string>;
  for (std::size_t i = 0; i < bays.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Folded(bays[i]->Take(), "front"), (V{"enter front", "stay front", "exit front"}));
  }
  bays[3]->gameObject().transform().SetPosition(car.transform().position());
  Steps(1);
  EXPECT_EQ(bays[3]->events, (V{"enter front"}));
  EXPECT_TRUE(bays[4]->events.empty());
}

// The broadphase keeps statics that moved lately apart from settled ones;
// a trigger on a body meets both kinds.
TEST_F(Triggers, ATriggerOnABodyFindsSettledAndMovedStaticSolids) {
  BoxCollider& settled = Box("settled", {0, 0, 10}, {4, 0.2f, 0.4f});
  BoxCollider& moved = Box("moved", {0, 0, -10}, {4, 0.2f, 0.4f});
  EventLog& settledLog = settled.gameObject().AddComponent<EventLog>();
  EventLog& movedLog = moved.gameObject().AddComponent<EventLog>();
  GameObject& car = Car({0, 0, 5}, {});
  Box("sensor", {}, {1, 1, 1}, true, &car);
  Steps(120);
  car.transform().SetPosition({0, 0, 10});
  Steps(1);
  EXPECT_EQ(settledLog.Take(), (std::vector<std::string>{"enter sensor"}));
  moved.gameObject().transform().SetPosition({0, 0, 10.3f});
  Steps(1);
  EXPECT_EQ(movedLog.events, (std::vector<std::string>{"enter sensor"}));
  EXPECT_EQ(settledLog.events, (std::vector<std::string>{"stay sensor"}));
}

// Seen from either body the pair is the same one: one enter each way.
TEST_F(Triggers, TwoTriggersOnBodiesMeetOnce) {
  GameObject& a = Car({0, 0, 0}, {});
  GameObject& b = Car({0, 0, 5}, {});
  Box("sensorA", {}, {1, 1, 1}, true, &a);
  Box("sensorB", {}, {1, 1, 1}, true, &b);
  EventLog& logA = a.AddComponent<EventLog>();
  EventLog& logB = b.AddComponent<EventLog>();
  Steps(1);
  b.transform().SetPosition({0, 0, 0.5f});
  Steps(2);
  EXPECT_EQ(logA.events, (std::vector<std::string>{"enter sensorB", "stay sensorB"}));
  EXPECT_EQ(logB.events, (std::vector<std::string>{"enter sensorA", "stay sensorA"}));
  EXPECT_EQ(world.overlapCount(), 1);
}

// Stays go only to components that may hear them; which ones those are
// changes as components come and go, also during the pass.
class StayHearers : public Triggers {};

class Silent : public Component {};

// Adds a listener to its own object from its first stay.
class AddsListener : public Component {
 public:
  EventLog* added = nullptr;
  void OnTriggerStay(Collider&) override {
    if (!added) added = &gameObject().AddComponent<EventLog>();
  }
};

TEST_F(StayHearers, AListenerAddedDuringAnOverlapHearsTheNextStay) {
  EventLog& first = Bay();
  Car({0, 0, 0}, {{"front", {}}});
  Steps(5);  // long enough for the stays' listeners to be settled
  EventLog& later = first.gameObject().AddComponent<EventLog>();
  Steps(1);
  EXPECT_EQ(later.events, (std::vector<std::string>{"stay front"}));
  EXPECT_EQ(first.Count("stay front"), 5);
}

TEST_F(StayHearers, AListenerAfterARemovedComponentKeepsHearing) {
  BoxCollider& bay = Box("bay", {}, {2, 2, 2}, true);
  Silent& silent = bay.gameObject().AddComponent<Silent>();
  EventLog& log = bay.gameObject().AddComponent<EventLog>();
  Car({0, 0, 0}, {{"front", {}}});
  Steps(5);
  rt.Destroy(silent);  // the log moves up a place in the object's list
  Steps(2);
  EXPECT_EQ(log.Count("stay front"), 6);
}

TEST_F(StayHearers, AListenerAddedByAStayHandlerHearsInTheSamePass) {
  BoxCollider& bay = Box("bay", {}, {2, 2, 2}, true);
  AddsListener& adder = bay.gameObject().AddComponent<AddsListener>();
  Car({0, 0, 0}, {{"front", {}}});
  Steps(2);  // the first stay comes in the second step
  ASSERT_NE(adder.added, nullptr);
  EXPECT_EQ(adder.added->events, (std::vector<std::string>{"stay front"}));
}

}  // namespace
}  // namespace ps::test
