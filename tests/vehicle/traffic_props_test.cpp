/*
 * Checks small scene props with no physics world attached: the walker trigger, the pressure pad,
 * the message-driven index, the random animator, the bobbing prop and the timed removal. Trigger
 * hooks are called by hand with colliders made for the purpose, then frames are ticked so that
 * starts, movement and removals take effect. The fixtures share a base that owns the runtime and
 * captures the log, which some tests count to learn how many messages were handled.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/animator.h"
#include "core/log.h"
#include "core/nav_agent.h"
#include "core/physics.h"
#include "core/random.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "vehicle/button_controller.h"
#include "vehicle/controller.h"
#include "vehicle/destroy_in_sec.h"
#include "vehicle/j_random_animator.h"
#include "vehicle/pad_animation.h"
#include "vehicle/prop_bob.h"
#include "vehicle/simple_ai.h"
#include "vehicle/trigger_move_ai.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;

class PropsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  // The name goes on the collider's object, where the move trigger looks to tell the player's body
  // from others.
  Collider& Body(const std::string& name) {
    return rt.CreateObject(name).AddComponent<BoxCollider>();
  }
  int Alive(const std::string& name) { return static_cast<int>(rt.FindAll(name).size()); }
  Runtime rt;
  log::Capture log;
};

class MoveTriggerTest : public PropsTest {
 protected:
  // The goal is an object of its own, because the walker's destination is a reference to an object
  // and not a point.
  GameObject& Walker(const std::string& name, Vec3 to) {
    GameObject& w = rt.CreateObject(name);
    w.AddComponent<NavAgent>();
    w.AddComponent<SimpleAI>().destination = &rt.CreateObject(name + " goal");
    w.GetComponent<SimpleAI>()->destination->transform().SetPosition(to);
    return w;
  }
  void SetUp() override {
    auto& zone = rt.CreateObject("move zone");
    zone.AddComponent<BoxCollider>().isTrigger = true;
    trigger = &zone.AddComponent<TriggerMoveAI>();
    // The null entry and the lamp post, which has no agent, must be passed over without harm. The
    // walkers are therefore at indices 0 and 3.
    trigger->objToMove = {&Walker("walker A", {5, 0, 0}), nullptr, &rt.CreateObject("lamp post"),
                          &Walker("walker B", {0, 0, 8})};
    Frames(1);
  }
  NavAgent& Agent(int i) {
    return *trigger->objToMove[static_cast<std::size_t>(i)]->GetComponent<NavAgent>();
  }
  TriggerMoveAI* trigger = nullptr;
};

// The match is on part of the name and minds the case: colbody fails, car_colBody_front passes.
// The count of 2 is one message for each walker.
TEST_F(MoveTriggerTest, OnlyThePlayersBodyStartsTheWalkers) {
  for (const char* name : {"TrafficCar", "debris", "Player", "colbody"}) {
    trigger->OnTriggerEnter(Body(name));
    EXPECT_EQ(log.Count("Moving Now"), 0) << name;
  }
  EXPECT_FALSE(Agent(0).hasPath());
  trigger->OnTriggerEnter(Body("car_colBody_front"));
  EXPECT_EQ(log.Count("Moving Now"), 2);
  EXPECT_EQ(Agent(0).destination(), (Vec3{5, 0, 0}));
  EXPECT_EQ(Agent(3).destination(), (Vec3{0, 0, 8}));
}

TEST_F(MoveTriggerTest, EachEntrySendsAgainAndTheWalkersKeepTheirGoal) {
  trigger->OnTriggerEnter(Body("colBody"));
  Frames(30);
  float before = Agent(0).remainingDistance();
  // No frame runs between the two distance readings, so sending the same goal again must leave the
  // distance exactly as it was.
  trigger->OnTriggerEnter(Body("colBody"));
  EXPECT_EQ(log.Count("Moving Now"), 4);
  EXPECT_EQ(Agent(0).destination(), (Vec3{5, 0, 0}));
  EXPECT_FLOAT_EQ(Agent(0).remainingDistance(), before);
  Frames(5 * 60);
  EXPECT_TRUE(Agent(0).hasArrived());
  EXPECT_TRUE(Agent(3).hasArrived());
}

// Sets up the whole chain behind a pad: the button sends AnimateIn or AnimateOut to the plate, the
// plate's Controller turns that into the animator's Index, and PadAnimation moves the plate. The
// sounds are bare objects named after their prefabs, so tests can count them.
class PadTest : public PropsTest {
 protected:
  void SetUp() override {
    for (const char* name : {"ButtonIn", "ButtonOut"})
      resources::Register(
          Prefab(name, [name](Runtime& r) -> GameObject& { return r.CreateObject(name); }));
    GameObject& pad = rt.CreateObject("pad");
    pad.AddComponent<BoxCollider>().isTrigger = true;
    button = &pad.AddComponent<ButtonController>();
    GameObject& plate = rt.CreateObject("plate");
    plate.transform().SetLocalPosition({0, 0.1f, 0});
    anim = &plate.AddComponent<Animator>();
    plate.AddComponent<Controller>();
    plate.AddComponent<PadAnimation>();
    button->messageTo = &plate;
    Frames(1);
  }
  // The prefab registry is not part of the runtime and would otherwise carry over into the next
  // test.
  void TearDown() override { resources::Clear(); }
  int Index() const { return anim->GetInteger("Index"); }
  float PlateY() const { return button->messageTo->transform().localPosition().y; }

  ButtonController* button = nullptr;
  Animator* anim = nullptr;
  Collider& car = Body("car");
  Collider& crate = Body("crate");
};

TEST_F(PadTest, StayPressesOnceExitReleasesAndTheNextStayPressesAgain) {
  // A stay comes from each body again and again, but isStay lets only the first one press, so just
  // one sound is made.
  button->OnTriggerStay(car);
  button->OnTriggerStay(crate);
  button->OnTriggerStay(car);
  Frames(1);
  EXPECT_TRUE(button->isStay);
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(Alive("ButtonIn"), 1);
  EXPECT_EQ(Alive("ButtonOut"), 0);

  // The car leaves while the crate stays: the pad is released all the same.
  button->OnTriggerExit(car);
  Frames(1);
  EXPECT_FALSE(button->isStay);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Alive("ButtonIn"), 0);
  EXPECT_EQ(Alive("ButtonOut"), 1);

  button->OnTriggerStay(crate);
  Frames(1);
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(Alive("ButtonIn"), 1);
  EXPECT_EQ(Alive("ButtonOut"), 0);
  // The button's handle must point at the newest sound, since that is the one the next change
  // removes.
  EXPECT_EQ(button->soundObj.get(), rt.Find("ButtonIn"));
}

TEST_F(PadTest, ASoundThatRemovedItselfIsSimplyReplaced) {
  button->OnTriggerStay(car);
  // Removes the sound behind the button's back. The handle then reads as empty, and the release
  // must cope with that and still make its own sound.
  rt.Destroy(*button->soundObj);
  Frames(1);
  EXPECT_FALSE(button->soundObj);
  button->OnTriggerExit(car);
  Frames(1);
  EXPECT_EQ(Alive("ButtonOut"), 1);
  EXPECT_EQ(Alive("ButtonIn"), 0);
}

TEST_F(PadTest, ThePlateSinksWhilePressedAndOnlyWhileItsAnimatorIsOn) {
  const float rest = PlateY();
  button->OnTriggerStay(car);
  Frames(60);
  EXPECT_NEAR(PlateY(), rest - 0.08f, 1e-5f);
  button->OnTriggerExit(car);
  // Switched off just after the release, so Index is already 0 while the plate stays down. It
  // rises only once the animator is on again.
  anim->SetEnabled(false);
  Frames(60);
  EXPECT_NEAR(PlateY(), rest - 0.08f, 1e-5f);
  anim->SetEnabled(true);
  Frames(60);
  EXPECT_NEAR(PlateY(), rest, 1e-5f);
}

TEST_F(PadTest, AMissingReceiverIsReported) {
  GameObject& bare = rt.CreateObject("bare");
  // Covers both ways to have no receiver: no object at all, and an object with no component that
  // takes the message. Clearing the log each time makes the two lines belong to this receiver,
  // first the press and then the release.
  for (GameObject* to : {static_cast<GameObject*>(nullptr), &bare}) {
    log.Clear();
    button->messageTo = to;
    button->OnTriggerStay(car);
    button->OnTriggerExit(car);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("AnimateIn"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("AnimateOut"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("no receiver"), std::string::npos);
  }
}

TEST_F(PropsTest, ControllerSetsIndexByMessage) {
  GameObject& door = rt.CreateObject("door");
  auto& anim = door.AddComponent<Animator>();
  door.AddComponent<Controller>();
  Frames(1);
  // The repeated AnimateIn shows that the index is set and not toggled or counted.
  const std::pair<const char*, int> steps[] = {
      {"AnimateIn", 1}, {"AnimateIn", 1}, {"AnimateOut", 0}, {"AnimateIn", 1}};
  for (auto [message, index] : steps) {
    EXPECT_TRUE(door.SendMessage(message));
    EXPECT_EQ(anim.GetInteger("Index"), index) << message;
  }
}

class RandomAnimatorTest : public PropsTest {
 protected:
  // A prop built as a scene builds it: woken once the build closes.
  Animator* Prop(bool withAnimator, bool animatorOn) {
    // The animator's state is settled inside the scope, before waking makes the draw.
    Runtime::BuildScope scope(rt);
    GameObject& prop = rt.CreateObject("prop");
    Animator* anim = nullptr;
    if (withAnimator) {
      anim = &prop.AddComponent<Animator>();
      anim->SetEnabled(animatorOn);
    }
    prop.AddComponent<JRandomAnimator>();
    return anim;
  }
};

TEST_F(RandomAnimatorTest, SwitchesTheAnimatorOnExactlyOnADrawnOne) {
  int on = 0;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    // The draw is looked at first and the seed set again, so that the prop's own draw on waking
    // gives the same number.
    random::Seed(seed);
    bool drawnOne = random::Range(0, 2) == 1;
    random::Seed(seed);
    Animator* anim = Prop(true, false);
    EXPECT_EQ(anim->enabled(), drawnOne) << "seed " << seed;
    on += anim->enabled();

    // On a 0 the animator stays as the scene left it.
    random::Seed(seed);
    EXPECT_TRUE(Prop(true, true)->enabled()) << "seed " << seed;
  }
  // Both outcomes must turn up among the 24 seeds, or the loop would have tested only one of them.
  EXPECT_GT(on, 0);
  EXPECT_LT(on, 24);
}

TEST_F(RandomAnimatorTest, APropWithoutAnimatorDrawsNothing) {
  random::Seed(7);
  int first = random::Range(0, 1000000);
  random::Seed(7);
  Prop(false, false);
  // Had the prop drawn a number, this would be the second of the sequence and not the first.
  EXPECT_EQ(random::Range(0, 1000000), first);
}

TEST_F(PropsTest, APropBobsOnlyWhileItsAnimatorIsOn) {
  GameObject& buoy = rt.CreateObject("buoy");
  buoy.transform().SetLocalPosition({0, 1, 0});
  auto& anim = buoy.AddComponent<Animator>();
  anim.SetEnabled(false);
  buoy.AddComponent<PropBob>();
  Frames(30);
  EXPECT_EQ(buoy.transform().localPosition().y, 1);
  anim.SetEnabled(true);
  // Time spent switched off must not count. If it did, these frames would end half way through the
  // period, back at height 1.
  Frames(30);  // a quarter of the 2 s period: at the top
  EXPECT_NEAR(buoy.transform().localPosition().y, 1.1f, 1e-3f);
}

TEST_F(PropsTest, DestroyInSecRemovesItsObjectTwoSecondsAfterItIsMade) {
  Frames(30);  // the clock is not at zero when the effect appears
  GameObject& puff = rt.CreateObject("puff");
  rt.CreateObject("smoke", &puff);
  puff.AddComponent<DestroyInSec>();
  // Switched off before its first frame, so the countdown cannot depend on the object being
  // active.
  puff.SetActive(false);  // whatever it is doing
  // Two seconds are 120 frames. The checks at 119 and 121 leave a frame either side for rounding
  // in the clock.
  Frames(119);
  EXPECT_EQ(Alive("puff"), 1);
  Frames(2);
  EXPECT_EQ(Alive("puff"), 0);
  EXPECT_EQ(Alive("smoke"), 0);
}

}  // namespace
}  // namespace ps
