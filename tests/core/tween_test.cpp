/*
 * Drives tweens with fixed 1/60 second ticks and checks where objects stand after a known number
 * of frames. Tests start moves or scalings through rt.tweens(), step the time and read the
 * transforms; the share of a tween's time that has passed is frames / 60 over its length.
 * Completions travel by method name: the name is found in the method table of a component on the
 * target, and Waypoint writes the call into a Journal the test compares.
 */
#include <gtest/gtest.h>

#include "core/runtime.h"
#include "tests/core/printers.h"
#include "tests/core/recorder.h"

namespace ps {
namespace {

using coretest::Journal;

// Sixty of these make one second only up to float rounding, so tests that expect a tween to be
// over step at least one frame more, such as 31 frames for half a second.
constexpr float kFrame = 1.0f / 60;

void Frames(Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Tick(kFrame);
}

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// With a linear curve the share of the way equals the share of the time: 30 frames of a one second
// move from 0 to 100 give 50.
TweenParams Linear(float time) {
  TweenParams p;
  p.time = time;
  p.ease = Ease::kLinear;
  return p;
}

struct EaseCase {
  const char* name;
  float at25, at50, at75;  // share of the way covered at those fractions of the time
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEase, MoveFollowsTheCurveAndLandsExactlyOnTime) {
  const EaseCase& c = GetParam();
  Runtime rt;
  GameObject& cone = rt.CreateObject("cone");
  TweenParams p;
  p.time = 1;
  // Going through the name lookup is part of the test: "bounce" must come out with the easeOutExpo
  // values, 1 - 2^(-2.5) = 0.823223 at a quarter of the time.
  p.ease = EaseFromName(c.name);
  rt.tweens().MoveTo(cone, {100, 0, 0}, p);
  auto x = [&] { return cone.transform().localPosition().x; };
  Frames(rt, 15);
  EXPECT_NEAR(x(), 100 * c.at25, 0.05f);
  Frames(rt, 15);
  EXPECT_NEAR(x(), 100 * c.at50, 0.05f);
  Frames(rt, 15);
  EXPECT_NEAR(x(), 100 * c.at75, 0.05f);
  // 58 frames so far are 0.967 seconds, so the tween must still run; three more make 61 and pass
  // the full second.
  Frames(rt, 13);
  EXPECT_TRUE(rt.tweens().IsTweening(cone));
  Frames(rt, 3);
  EXPECT_FALSE(rt.tweens().IsTweening(cone));
  // Exact equality: the last step must leave the target itself, not a value computed close to it.
  EXPECT_EQ(cone.transform().localPosition(), (Vec3{100, 0, 0}));
}

// Reference values: 1 - 2^(-10t), 1 - sqrt(1 - t^2), sin(t * pi / 2).
INSTANTIATE_TEST_SUITE_P(Curves, TweenEase,
                         ::testing::Values(EaseCase{"linear", 0.25f, 0.5f, 0.75f},
                                           EaseCase{"easeOutExpo", 0.823223f, 0.968750f, 0.994476f},
                                           EaseCase{"easeInCirc", 0.031754f, 0.133975f, 0.338562f},
                                           EaseCase{"easeOutSine", 0.382683f, 0.707107f, 0.923880f},
                                           EaseCase{"bounce", 0.823223f, 0.968750f, 0.994476f},
                                           EaseCase{"", 0.823223f, 0.968750f, 0.994476f}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           return n.empty() ? std::string("unnamed") : n;
                         });

TEST(Tween, FrozenWhilePaused) {
  Runtime rt;
  GameObject& cone = rt.CreateObject("cone");
  rt.tweens().MoveTo(cone, {100, 0, 0}, Linear(1));
  Frames(rt, 30);
  rt.clock().timeScale = 0;
  Frames(rt, 120);
  EXPECT_NEAR(cone.transform().localPosition().x, 50, 0.05f);
  rt.clock().timeScale = 1;
  Frames(rt, 31);
  EXPECT_FALSE(rt.tweens().IsTweening(cone));
}

TEST(Tween, DelayHoldsTheStartAndItsOriginIsTakenWhenItStarts) {
  Runtime rt;
  GameObject& cone = rt.CreateObject("cone");
  TweenParams p = Linear(1);
  p.delay = 0.5f;
  rt.tweens().MoveTo(cone, {100, 0, 0}, p);
  Frames(rt, 10);
  EXPECT_EQ(cone.transform().localPosition(), (Vec3{}));
  cone.transform().SetLocalPosition({10, 0, 0});  // moved by someone else during the delay
  // 29 frames are 0.483 seconds, still short of the delay, so the tween must not have overwritten
  // the outside move.
  Frames(rt, 19);
  EXPECT_EQ(cone.transform().localPosition(), (Vec3{10, 0, 0}));
  Frames(rt, 31);  // half way through the motion
  // Half way from 10 to 100 is 55. An origin taken at the MoveTo call would give 50, which the
  // tolerance rejects.
  EXPECT_NEAR(cone.transform().localPosition().x, 55, 0.5f);
  Frames(rt, 32);
  EXPECT_EQ(cone.transform().localPosition(), (Vec3{100, 0, 0}));
}

class Waypoint : public Component {
 public:
  explicit Waypoint(Journal& calls) : calls_(calls) {}
  void Arrived() {
    calls_.push_back(gameObject().name() + " arrived");
    if (bounceBack) {
      // Cleared before the way back starts, so the second arrival does not launch a third move.
      bounceBack = false;
      runtime().tweens().MoveTo(gameObject(), {},
                                TweenParams{.time = 0.5f, .onComplete = "Arrived"});
    }
  }
  bool bounceBack = false;
  const MethodTable* Methods() const override {
    // The string here is what onComplete refers to. Being static, the table outlives the call and
    // is shared by all Waypoints.
    static const MethodTable table{{"Arrived", Bind<&Waypoint::Arrived>()}};
    return &table;
  }

 private:
  // Must outlive the component; the tests declare the Journal ahead of the Runtime, so it is
  // destroyed after it.
  Journal& calls_;
};

TEST(Tween, CompletionIsCalledByNameOnceAndMayStartTheNextTween) {
  Journal calls;
  Runtime rt;
  GameObject& cone = rt.CreateObject("cone");
  cone.AddComponent<Waypoint>(calls).bounceBack = true;
  GameObject& manager = rt.CreateObject("manager");
  manager.AddComponent<Waypoint>(calls);

  TweenParams p = Linear(0.5f);
  p.onComplete = "Arrived";
  rt.tweens().MoveTo(cone, {0, 5, 0}, p);
  TweenParams other = Linear(0);  // no time at all: done on the first step
  other.onComplete = "Arrived";
  // Sends the completion to another object than the one scaled. The move above sets no such target
  // and calls the cone itself.
  other.onCompleteTarget = &manager;
  rt.tweens().ScaleTo(cone, {2, 2, 2}, other);

  rt.Tick(kFrame);
  EXPECT_EQ(calls, (Journal{"manager arrived"}));
  EXPECT_EQ(cone.transform().localScale(), (Vec3{2, 2, 2}));
  Frames(rt, 30);
  EXPECT_EQ(calls, (Journal{"manager arrived", "cone arrived"}));
  EXPECT_TRUE(rt.tweens().IsTweening(cone)) << "the completion started the way back";
  Frames(rt, 31);
  EXPECT_EQ(calls, (Journal{"manager arrived", "cone arrived", "cone arrived"}));
  EXPECT_EQ(cone.transform().localPosition(), (Vec3{}));
  Frames(rt, 60);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(Tween, LocalMoveRidesWithTheParentWorldMoveDoesNot) {
  for (bool local : {true, false}) {
    SCOPED_TRACE(local ? "local" : "world");
    Runtime rt;
    GameObject& truck = rt.CreateObject("truck");
    truck.transform().SetLocalPosition({10, 0, 0});
    truck.transform().SetLocalScale({2, 2, 2});
    GameObject& crate = rt.CreateObject("crate", &truck);
    TweenParams p = Linear(1);
    p.local = local;
    rt.tweens().MoveTo(crate, {0, 0, 5}, p);
    Frames(rt, 30);
    truck.transform().SetLocalPosition({20, 0, 0});
    Frames(rt, 31);
    if (local) {
      // The local target (0,0,5) under a truck at x 20 with scale 2 lands at world (20, 0, 2 * 5).
      EXPECT_EQ(crate.transform().localPosition(), (Vec3{0, 0, 5}));
      ExpectNear(crate.transform().position(), {20, 0, 10});
    } else {
      ExpectNear(crate.transform().position(), {0, 0, 5});
      // The world goal holds although the truck moved mid-way: local x is (0 - 20) / 2 = -10 and
      // local z is 5 / 2 = 2.5.
      ExpectNear(crate.transform().localPosition(), {-10, 0, 2.5f});
    }
  }
}

TEST(Tween, NewTweenOfTheSameKindReplacesTheRunningOne) {
  Journal calls;
  Runtime rt;
  GameObject& cone = rt.CreateObject("cone");
  cone.AddComponent<Waypoint>(calls);
  TweenParams first = Linear(1);
  first.onComplete = "Arrived";
  rt.tweens().MoveTo(cone, {100, 0, 0}, first);
  rt.tweens().ScaleTo(cone, {3, 3, 3}, Linear(2));
  Frames(rt, 30);

  rt.tweens().MoveTo(cone, {-100, 0, 0}, Linear(1));
  EXPECT_EQ(rt.tweens().running(), 2u) << "the scale tween is of another kind";
  Frames(rt, 30);
  // From where the first left it (50) half way to -100.
  EXPECT_NEAR(cone.transform().localPosition().x, -25, 0.5f);
  Frames(rt, 31);
  EXPECT_EQ(cone.transform().localPosition(), (Vec3{-100, 0, 0}));
  EXPECT_TRUE(calls.empty()) << "the replaced tween never completes";
  Frames(rt, 60);
  EXPECT_EQ(cone.transform().localScale(), (Vec3{3, 3, 3}));
}

TEST(Tween, DestroyedTargetsEndTheirTweensQuietly) {
  Journal calls;
  Runtime rt;
  GameObject& cone = rt.CreateObject("cone");
  cone.AddComponent<Waypoint>(calls);
  GameObject& manager = rt.CreateObject("manager");
  manager.AddComponent<Waypoint>(calls);
  GameObject& sign = rt.CreateObject("sign");

  TweenParams p = Linear(0.5f);
  p.onComplete = "Arrived";
  rt.tweens().MoveTo(cone, {1, 0, 0}, p);
  p.onCompleteTarget = &manager;
  rt.tweens().MoveTo(sign, {1, 0, 0}, p);
  Frames(rt, 10);
  // Covers both losses: the cone is the object being moved, while the manager is merely the
  // receiver of the sign's completion.
  rt.Destroy(cone);
  rt.Destroy(manager);
  Frames(rt, 40);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(rt.tweens().running(), 0u);
  EXPECT_EQ(sign.transform().localPosition(), (Vec3{1, 0, 0})) << "the sign still arrives";
}

}  // namespace
}  // namespace ps
