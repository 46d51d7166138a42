/*
 * Checks poses in a parent chain, the bookkeeping that tracks changes to it, and the conversion
 * between Euler angles and quaternions. Twin chains are compared to show that a world pose read
 * earlier does not go stale, and static counters are read before and after a change to show
 * whether it was counted. Rotations are mostly compared by the angle between them, as one rotation
 * can be written in several ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "core/runtime.h"
#include "tests/core/printers.h"

namespace ps {
namespace {

// Angle() cannot resolve much below 0.06 degrees in float.
constexpr float kAngleTol = 0.1f;

// Compares per axis with a small tolerance, since turning through a quaternion in float can leave
// tiny remainders where the expected value is 0.
void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// World is position + rotation * (scale * local), the scale taken per axis. YawedAndScaled: (1, 0,
// 0) becomes (2, 0, 0), yaw 90 turns it to (0, 0, -2), and the parent's place makes it (10, 0,
// -2).
struct ParentCase {
  const char* name;
  Vec3 position, euler, scale;  // the parent's
  Vec3 local;                   // the child's local position
  Vec3 world;                   // where that puts the child
};

// By name: the default printer shows the bytes, the name's pointer among them.
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }

class ParentSpace : public ::testing::TestWithParam<ParentCase> {};

TEST_P(ParentSpace, LocalAndWorldPositionsRoundTrip) {
  const ParentCase& c = GetParam();
  Runtime rt;
  GameObject& parent = rt.CreateObject("parent");
  parent.transform().SetLocalPosition(c.position);
  parent.transform().SetLocalEulerAngles(c.euler);
  parent.transform().SetLocalScale(c.scale);
  GameObject& child = rt.CreateObject("child", &parent);

  child.transform().SetLocalPosition(c.local);
  ExpectNear(child.transform().position(), c.world);
  ExpectNear(parent.transform().TransformPoint(c.local), c.world);
  ExpectNear(parent.transform().InverseTransformPoint(c.world), c.local);

  // Moves the child elsewhere first; otherwise the local position would already be the expected
  // one and SetPosition could do nothing unnoticed.
  child.transform().SetLocalPosition({7, -3, 2});
  child.transform().SetPosition(c.world);
  ExpectNear(child.transform().localPosition(), c.local);

  Quat world = Quat::Euler(15, 200, -40);
  child.transform().SetRotation(world);
  EXPECT_LT(Angle(child.transform().rotation(), world), kAngleTol);
  EXPECT_LT(Angle(parent.transform().rotation() * child.transform().localRotation(), world),
            kAngleTol);
}

// The uneven scales show that scaling comes before turning: in PitchedUnevenScale up 1 is
// stretched by the y scale to 2 and then pitched forward to (0, 0, 2); turning first would use the
// z scale and give 3.
INSTANTIATE_TEST_SUITE_P(
    Parents, ParentSpace,
    ::testing::Values(
        ParentCase{"Moved", {10, 0, 0}, {}, {1, 1, 1}, {1, 2, 3}, {11, 2, 3}},
        ParentCase{"YawedRight", {10, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {10, 0, -1}},
        ParentCase{"YawedAndScaled", {10, 0, 0}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {10, 0, -2}},
        ParentCase{"PitchedUnevenScale", {}, {90, 0, 0}, {1, 2, 3}, {0, 1, 0}, {0, 0, 2}},
        ParentCase{"RolledUnevenScale", {0, 5, 0}, {0, 0, 90}, {2, 1, 1}, {1, 0, 0}, {0, 7, 0}},
        ParentCase{"TurnedAroundHalfSize",
                   {1, 1, 1},
                   {0, 180, 0},
                   {0.5f, 0.5f, 0.5f},
                   {2, 0, 4},
                   {0, 1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, ChainsThroughGrandparentsAndReparentingCanKeepWorldPlacement) {
  Runtime rt;
  GameObject& lot = rt.CreateObject("lot");
  lot.transform().SetLocalPosition({100, 0, 0});
  lot.transform().SetLocalEulerAngles({0, 90, 0});
  GameObject& truck = rt.CreateObject("truck", &lot);
  truck.transform().SetLocalPosition({0, 0, 10});
  truck.transform().SetLocalScale({2, 2, 2});
  GameObject& crate = rt.CreateObject("crate", &truck);
  crate.transform().SetLocalPosition({1, 1, 0});
  // Truck sits at 100 + yaw90(0,0,10) = (110, 0, 0); the crate 2 * yaw90(1,1,0) off it.
  ExpectNear(truck.transform().position(), {110, 0, 0});
  ExpectNear(crate.transform().position(), {110, 2, -2});
  ExpectNear(crate.transform().lossyScale(), {2, 2, 2});
  // Forward is +z, and the lot's yaw of 90 turns it to +x.
  ExpectNear(crate.transform().forward(), {1, 0, 0});

  Vec3 worldPos = crate.transform().position();
  Quat worldRot = crate.transform().rotation();
  GameObject& dock = rt.CreateObject("dock");
  dock.transform().SetLocalPosition({-5, 3, 8});
  dock.transform().SetLocalEulerAngles({0, 0, 45});
  // The dock is both moved and rolled, so keeping the world pose means working out a new local
  // position and rotation.
  crate.SetParent(&dock, /*keepWorld=*/true);
  ExpectNear(crate.transform().position(), worldPos);
  EXPECT_LT(Angle(crate.transform().rotation(), worldRot), kAngleTol);
  EXPECT_EQ(dock.children().size(), 1u);
  EXPECT_TRUE(truck.children().empty());

  crate.SetParent(nullptr);  // keeps the local values, now world ones
  ExpectNear(crate.transform().position(), crate.transform().localPosition());
}

// World poses are kept between reads: after any change along the chain, a
// pose read before it must equal that of a twin chain never read before.
TEST(Transform, AWorldPoseReadEarlierFollowsEveryChangeAlongTheChain) {
  struct Chain {
    GameObject *root, *mid, *leaf, *other;
  };
  // Builds the same chain each time, so two calls in one runtime give twins that differ in nothing
  // but having been read.
  auto build = [](Runtime& rt) {
    Chain c{&rt.CreateObject("root"), nullptr, nullptr, &rt.CreateObject("other")};
    c.mid = &rt.CreateObject("mid", c.root);
    c.leaf = &rt.CreateObject("leaf", c.mid);
    c.root->transform().SetLocalPosition({3, 0, -2});
    c.mid->transform().SetLocalPosition({0, 1, 4});
    c.mid->transform().SetLocalEulerAngles({0, 30, 0});
    c.leaf->transform().SetLocalPosition({1, 0, 1});
    c.other->transform().SetLocalEulerAngles({0, 0, 90});
    return c;
  };
  // The changes strike above, at and beside the poses read: root moves have to reach the leaf two
  // levels down, and reparenting replaces what the leaf inherits.
  const std::pair<const char*, std::function<void(Chain&)>> changes[] = {
      {"root moved",
       [](Chain& c) {
         c.root->transform().SetLocalPosition({-7, 2, 5});
       }},
      {"root turned",
       [](Chain& c) {
         c.root->transform().Rotate({0, 45, 0});
       }},
      {"mid scaled",
       [](Chain& c) {
         c.mid->transform().SetLocalScale({2, 1, 3});
       }},
      {"mid set in world",
       [](Chain& c) {
         c.mid->transform().SetPosition({9, 9, 9});
       }},
      {"leaf translated",
       [](Chain& c) {
         c.leaf->transform().Translate({0, 0, 2});
       }},
      {"leaf reparented", [](Chain& c) { c.leaf->SetParent(c.other); }},
      {"mid reparented", [](Chain& c) { c.mid->SetParent(c.other, /*keepWorld=*/false); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Runtime rt;
    // Poses of read are asked for before the change; the test leaves fresh unread until the
    // comparison.
    Chain read = build(rt), fresh = build(rt);
    (void)read.leaf->transform().position();
    (void)read.leaf->transform().rotation();
    (void)read.mid->transform().position();
    change(read);
    change(fresh);
    // No tolerance is passed: both twins go through the same arithmetic, so rounding cannot set
    // them apart.
    EXPECT_EQ(read.leaf->transform().position(), fresh.leaf->transform().position());
    EXPECT_EQ(read.leaf->transform().rotation(), fresh.leaf->transform().rotation());
    EXPECT_EQ(read.mid->transform().position(), fresh.mid->transform().position());
  }
}

// Watchers rely on every change taking a new version and on watched ones
// also moving the shared count; reads must do neither.
TEST(Transform, EveryChangeTakesANewVersionAndWatchedOnesAreCounted) {
  struct Change {
    const char* name;
    void (*apply)(GameObject& o, GameObject& other);
  };
  const Change changes[] = {
      {"SetLocalPosition",
       [](GameObject& o, GameObject&) {
         o.transform().SetLocalPosition({1, 2, 3});
       }},
      {"SetLocalRotation",
       [](GameObject& o, GameObject&) {
         o.transform().SetLocalRotation(Quat::Euler({0, 30, 0}));
       }},
      {"SetLocalScale",
       [](GameObject& o, GameObject&) {
         o.transform().SetLocalScale({2, 2, 2});
       }},
      {"SetLocalEulerAngles",
       [](GameObject& o, GameObject&) {
         o.transform().SetLocalEulerAngles({10, 0, 0});
       }},
      {"SetPosition",
       [](GameObject& o, GameObject&) {
         o.transform().SetPosition({4, 5, 6});
       }},
      {"SetRotation",
       [](GameObject& o, GameObject&) {
         o.transform().SetRotation(Quat::Euler({0, 0, 20}));
       }},
      {"SetEulerAngles",
       [](GameObject& o, GameObject&) {
         o.transform().SetEulerAngles({0, 45, 0});
       }},
      {"Translate",
       [](GameObject& o, GameObject&) {
         o.transform().Translate({0, 1, 0});
       }},
      {"Rotate",
       [](GameObject& o, GameObject&) {
         o.transform().Rotate({0, 5, 0});
       }},
      {"SetParent", [](GameObject& o, GameObject& other) { o.SetParent(&other); }},
      {"SetParentKeepWorld", [](GameObject& o, GameObject& other) { o.SetParent(&other, true); }},
  };
  // Runs each change on a new object with and without a watch, since a version step is required in
  // both cases and the shared count may move just in the watched one.
  for (bool watched : {false, true}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (watched ? " watched" : ""));
      Runtime rt;
      GameObject& o = rt.CreateObject("o");
      GameObject& other = rt.CreateObject("other");
      // Off the origin, so a new parent really matters: plain SetParent moves o's world position
      // up by 1, while keeping the world place needs a local one of (0, -1, 0).
      other.transform().SetLocalPosition({0, 1, 0});
      if (watched) o.transform().Watch();
      std::uint64_t before = Transform::Now();
      std::uint64_t counted = Transform::WatchedChanges();
      (void)o.transform().position();
      (void)o.transform().rotation();
      EXPECT_EQ(Transform::Now(), before);
      c.apply(o, other);
      EXPECT_GT(o.transform().version(), before);
      // The new version comes from the same counter that Now reads, so it lies above the earlier
      // value and not beyond the present one.
      EXPECT_LE(o.transform().version(), Transform::Now());
      EXPECT_EQ(Transform::WatchedChanges() > counted, watched);
    }
  }
}

TEST(GameObject, HierarchyChangesAdvanceOnRenameReparentAndFree) {
  Runtime rt;
  GameObject& car = rt.CreateObject("car");
  GameObject& wheel = rt.CreateObject("wheel", &car);
  struct Step {
    const char* name;
    std::function<void()> apply;
    bool advances;
  };
  // The steps run in order on one wheel and build on each other: setting no parent a second time
  // changes nothing because the step before took the parent away, and freeing has to come last.
  const Step steps[] = {
      {"move",
       [&] {
         wheel.transform().SetLocalPosition({1, 0, 0});
       },
       false},
      {"rename", [&] { wheel.SetName("spare"); }, true},
      {"reparent", [&] { wheel.SetParent(nullptr); }, true},
      {"same parent again", [&] { wheel.SetParent(nullptr); }, false},
      {"free",
       [&] {
         rt.Destroy(wheel);
         rt.Tick(0.02f);
       },
       true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    std::uint64_t before = GameObject::HierarchyChanges();
    s.apply();
    EXPECT_EQ(GameObject::HierarchyChanges() > before, s.advances);
  }
}

// In and out may differ in their numbers but name the same rotation: a pitch of -30 comes back as
// 330.
struct EulerCase {
  Vec3 in;
  Vec3 out;  // what EulerAngles gives back, each in [0, 360)
};

void PrintTo(const EulerCase& c, std::ostream* os) { PrintTo(c.in, os); }

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
  const EulerCase& c = GetParam();
  Quat q = Quat::Euler(c.in);
  Vec3 back = q.EulerAngles();
  // Distance round the circle: 359.98 against 0 gives a plain difference of 359.98, but the
  // smaller way round is 0.02.
  auto wrapDiff = [](float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
  };
  EXPECT_LT(wrapDiff(back.x, c.out.x), 0.05f) << back.x;
  EXPECT_LT(wrapDiff(back.y, c.out.y), 0.05f) << back.y;
  EXPECT_LT(wrapDiff(back.z, c.out.z), 0.05f) << back.z;
  // wrapDiff would accept 360 for 0, so the half-open range is checked by itself.
  for (float v : {back.x, back.y, back.z}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 360.0f);
  }
  EXPECT_LT(Angle(Quat::Euler(back), q), kAngleTol);
}

// At pitch 90 yaw and roll turn about the same line, so 30 and 20 leave a yaw of 30 - 20 = 10 with
// roll 0; at -90 they add up to 50. Pitch 120 is past vertical and comes back as 180 - 120 = 60
// with yaw and roll turned by 180.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 0, 0}, {30, 0, 0}},
                      EulerCase{{0, 45, 0}, {0, 45, 0}}, EulerCase{{0, 0, 60}, {0, 0, 60}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{80, 170, -45}, {80, 170, 315}},
                      EulerCase{{45, -90, 10}, {45, 270, 10}}, EulerCase{{0, 720, 0}, {0, 0, 0}},
                      // Pitch past vertical flips yaw and roll.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Straight up or down: roll folds into yaw.
                      EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}}));

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
  // Roll 90 turns right into up; a yaw applied after leaves up alone.
  ExpectNear(Quat::Euler(0, 90, 90) * Vec3{1, 0, 0}, {0, 1, 0});
  // Pitch 90 turns forward into down; the yaw after leaves down alone.
  ExpectNear(Quat::Euler(90, 90, 0) * Vec3{0, 0, 1}, {0, -1, 0});
  ExpectNear(Quat::AngleAxis(90, {0, 1, 0}) * Vec3{1, 0, 0}, {0, 0, -1});

  Quat q = Quat::Euler(33, 71, -12);
  EXPECT_LT(Angle(q * q.Inverse(), Quat::Identity()), kAngleTol);
  // The angle between rotations is in degrees and is the full turn, not the half angle a
  // quaternion stores.
  EXPECT_NEAR(Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90, kAngleTol);
  EXPECT_NEAR(Angle(Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f), Quat::Euler(0, 45, 0)), 0,
              kAngleTol);
  // The short way round: -q is the same rotation.
  Quat neg{-q.x, -q.y, -q.z, -q.w};
  // A blend that ignored the sign would meet 0.5 * q - 0.5 * q = 0 halfway, which is no rotation
  // at all.
  EXPECT_LT(Angle(Slerp(q, neg, 0.5f), q), kAngleTol);
}

}  // namespace
}  // namespace ps
