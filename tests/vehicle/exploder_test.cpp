/*
 * Breaks a box of child meshes in a world with recorded forces, then follows the debris until it
 * is gone. A tap, a hit or a message sets the pieces loose; after a wait the clean-up looks at
 * each piece every frame and holds, shrinks or removes it, and the box goes once no piece is left.
 * Two flags carry the state between these steps: hit means the pieces are loose, isExplode means
 * the reward has been dealt with, and a box can have the first without the second. A last test
 * covers the camera visibility check on its own, with points around the edges of the view.
 */
#include "vehicle/exploder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/camera.h"
#include "core/mesh_renderer.h"
#include "core/particle_system.h"
#include "core/physics.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "level/game_manager.h"
#include "tests/core/printers.h"
#include "tests/vehicle/recording_world.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;
const Vec3 kBoxAt{0, 0, 10};  // in front of the camera at the origin

// A world with a main camera looking along +z and a box of `pieces` child
// meshes in front of it.
class BoxWorld {
 public:
  // The box, its pieces and the exploder are made within one build scope, so the children are in
  // place when the exploder sets itself up. The camera is made before the scope, at the origin
  // with no rotation.
  explicit BoxWorld(int pieces) {
    rt.SetPhysics(&physics);
    GameObject& cam = rt.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    Runtime::BuildScope scope(rt);
    box = &rt.CreateObject("box");
    box->transform().SetPosition(kBoxAt);
    for (int i = 0; i < pieces; ++i) {
      GameObject& p = rt.CreateObject("piece" + std::to_string(i), box);
      // Pieces stand side by side, 0.4 apart and 0.4 wide: two of them lie at x -0.2 and 0.2. The
      // offset from the box's middle gives the explosion a direction to push each one in.
      p.transform().SetLocalPosition({i * 0.4f - 0.2f, 0.2f, 0});
      p.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
      p.AddComponent<MeshRenderer>();
    }
    ex = &box->AddComponent<exploder>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  // Looked up by name in the whole world and not below the box, because the explosion takes the
  // pieces' parent away.
  GameObject& Piece(int i) { return *rt.FindAll("piece" + std::to_string(i)).at(0); }
  Rigidbody& Body(int i) { return *Piece(i).GetComponent<Rigidbody>(); }
  bool BoxGone() { return rt.FindAll("box").empty(); }

  // Members are destroyed in reverse order, so this has to be declared before rt.
  vehicletest::RecordingWorld physics;  // outlives the runtime's objects
  Runtime rt;
  GameObject* box = nullptr;
  exploder* ex = nullptr;
};

class ExploderTest : public ::testing::Test {
 protected:
  // The explosion sound is replaced by an empty object named "boom", which lets Sounds count how
  // often it was made. The GameManager has to exist before a tap, as it receives the reward
  // number.
  void SetUp() override {
    resources::Register(
        Prefab("ExplodeSound", [](Runtime& r) -> GameObject& { return r.CreateObject("boom"); }));
    world.rt.prefs().SetString("Sound", "On");
    GameObject& gmObject = world.rt.CreateObject("GameManager");
    gmObject.AddComponent<GameManager>();
  }
  // Prefabs are registered globally and would otherwise reach the next test.
  void TearDown() override { resources::Clear(); }
  void Tap() {
    world.ex->OnPointerDown();
    world.ex->OnPointerUp();
  }
  int Sounds() { return static_cast<int>(world.rt.FindAll("boom").size()); }
  // The reward number the controller was shown last; 0 until a box is picked.
  int Shown() { return GameManager::instance->bonus.luckyNo; }
  // Cleared between two taps, so that showing the same number a second time would be noticed.
  void ForgetShown() { GameManager::instance->bonus.luckyNo = 0; }

  BoxWorld world{2};
};

// The box has no collider of its own, so it is given a trigger sphere. Until the explosion the
// pieces are held: kinematic bodies with their hulls switched off.
TEST_F(ExploderTest, MadeWithHeldPiecesAndATriggerOfItsOwn) {
  auto* volume = world.box->GetComponent<SphereCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
  ASSERT_EQ(world.ex->debrisList.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(world.ex->debrisList[static_cast<std::size_t>(i)].get(), &world.Piece(i));
    EXPECT_TRUE(world.Body(i).isKinematic());
    EXPECT_FLOAT_EQ(world.Body(i).mass, 0.00001f);
    auto* hull = world.Piece(i).GetComponent<MeshCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_FALSE(hull->enabled());
  }
}

// Set-up waits for the end of the scope: "side" is added after the exploder and still gets a hull,
// and that hull has the bounciness assigned after AddComponent. Where a collider exists, on the
// box or on a piece, none is added.
TEST(ExploderSetUp, KeepsTheCollidersThereAreAndAddsNoVolumeToAnObjectWithOne) {
  Runtime rt;
  GameObject* box = nullptr;
  GameObject* lid = nullptr;
  GameObject* side = nullptr;
  {
    Runtime::BuildScope scope(rt);
    box = &rt.CreateObject("box");
    box->AddComponent<BoxCollider>();
    lid = &rt.CreateObject("lid", box);
    lid->AddComponent<BoxCollider>();
    box->AddComponent<exploder>().physicsMat.bounciness = 0.5f;
    side = &rt.CreateObject("side", box);
  }
  EXPECT_EQ(box->GetComponent<SphereCollider>(), nullptr);
  EXPECT_EQ(lid->GetComponent<MeshCollider>(), nullptr);
  ASSERT_NE(side->GetComponent<MeshCollider>(), nullptr);
  EXPECT_EQ(side->GetComponent<MeshCollider>()->material.bounciness, 0.5f);
}

TEST_F(ExploderTest, ATapRevealsTheRewardAndBlowsThePiecesLoose) {
  world.ex->rewardNo = 2;
  // Letting go of the parent must not move a piece, so its world position is kept for comparison.
  // The box is unscaled, so the local scale stays 0.4 too.
  Vec3 wasAt = world.Piece(1).transform().position();
  Tap();
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(world.ex->isExplode);
  EXPECT_TRUE(world.ex->hit);
  EXPECT_EQ(Sounds(), 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(world.Body(i).isKinematic());
    // No frame has run since the tap, so the forces are still waiting to be applied and can be
    // inspected.
    EXPECT_FALSE(world.Body(i).pendingForces().empty());
    EXPECT_TRUE(world.Piece(i).GetComponent<MeshCollider>()->enabled());
    EXPECT_EQ(world.Piece(i).parent(), nullptr);
  }
  EXPECT_EQ(world.Piece(1).transform().position(), wasAt);
  EXPECT_EQ(world.Piece(1).transform().localScale(), (Vec3{0.4f, 0.4f, 0.4f}));
  // The clean-up is only scheduled by the tap; it is found by its method name.
  EXPECT_TRUE(world.ex->IsInvoking("startCleanup"));
}

TEST_F(ExploderTest, ASecondTapDoesNothing) {
  world.ex->rewardNo = 1;
  Tap();
  EXPECT_EQ(Shown(), 1);
  ForgetShown();
  // The forces are still pending from the first tap, so a second explosion would raise this count.
  std::size_t forces = world.Body(0).pendingForces().size();
  Tap();
  world.ex->OnPointerUp();  // a release with no press is no tap either
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(world.Body(0).pendingForces().size(), forces);
}

TEST_F(ExploderTest, NoSoundWhenSoundIsOff) {
  // Changed after the box was set up: the setting is read when the box is tapped. The reward does
  // not depend on it.
  world.rt.prefs().SetString("Sound", "Off");
  world.ex->rewardNo = 1;
  Tap();
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(ExploderTest, ExplodeNowClaimsInsteadOfShowingTheReward) {
  world.ex->rewardNo = 1;
  // Called by name, as a sender that knows only the object would do; true means that a component
  // took the message. It marks the reward as dealt with, so the tap afterwards shows none.
  EXPECT_TRUE(world.box->SendMessage("ExplodeNow"));
  EXPECT_EQ(Shown(), 0);  // the controller's claim for a burst box pays nothing
  EXPECT_TRUE(world.ex->isExplode);
  EXPECT_TRUE(world.ex->hit);
  Tap();
  EXPECT_EQ(Shown(), 0);
}

TEST_F(ExploderTest, AHitBreaksTheBoxQuietlyAndALaterTapStillShowsTheRewardOnce) {
  GameObject& ball = world.rt.CreateObject("ball");
  // Four units behind the box as the camera sees it; half-way between the two is z 12.
  ball.transform().SetPosition({0, 0, 14});
  Collision c;
  c.collider = &ball.AddComponent<SphereCollider>();
  c.gameObject = &ball;
  world.ex->OnCollisionEnter(c);
  EXPECT_TRUE(world.ex->hit);
  EXPECT_FALSE(world.ex->isExplode);
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(Shown(), 0);
  // Blown from half-way to the ball (out of reach from the ball itself).
  ASSERT_EQ(world.Body(0).pendingForces().size(), 1u);
  Vec3 push = world.Body(0).pendingForces()[0].force;
  EXPECT_LT(push.z, 0);
  // From (0, 0, 12) the first piece, at (-0.2, 0.2, 10), lies 2 back and 0.2 aside, a ratio of 10.
  // A factor above 5 therefore fits a push from the half-way point.
  EXPECT_GT(std::abs(push.z), 5 * std::abs(push.x));
  std::size_t forces = world.Body(0).pendingForces().size();

  // The reward may be set even after the hit, since it is read at the tap. The pieces are already
  // loose, so the tap adds no force and only settles the reward.
  world.ex->rewardNo = 3;
  Tap();
  EXPECT_EQ(Shown(), 3);
  EXPECT_TRUE(world.ex->isExplode);
  EXPECT_EQ(world.Body(0).pendingForces().size(), forces);
  ForgetShown();
  Tap();
  EXPECT_EQ(Shown(), 0);
}

TEST_F(ExploderTest, AnotherColliderEnteringBreaksItButItsOwnPiecesDoNot) {
  // The pieces lie within the box's own trigger, so their colliders must not count as something
  // hitting it.
  world.ex->OnTriggerEnter(*world.Piece(0).GetComponent<MeshCollider>());
  EXPECT_FALSE(world.ex->hit);
  world.ex->OnTriggerEnter(world.rt.CreateObject("car").AddComponent<BoxCollider>());
  EXPECT_TRUE(world.ex->hit);
  EXPECT_FALSE(world.ex->isExplode);
}

TEST_F(ExploderTest, CleanUpStartsAfterTheWait) {
  world.ex->waitBeforeCleanup = 1;
  Tap();
  // 59 frames are 0.98 s and 61 are 1.02 s. Staying one frame off the exact second keeps rounding
  // in the clock from deciding the result.
  world.Frames(59);
  EXPECT_FALSE(world.ex->cleanup);
  world.Frames(2);
  EXPECT_TRUE(world.ex->cleanup);
}

// One piece after the explosion, placed and moving or resting as the case
// says, then one clean-up frame.
TEST(ExploderCleanUp, WhichPiecesShrinkAndWhichGo) {
  enum Outcome { kKept, kShrunk, kRemoved };
  struct Case {
    bool shrinkDebris, shrinkWhileMoving, deleteOutOfView;
    bool visible, moving;
    float scale;
    Outcome outcome;
  };
  // The rows add up to an order of rules. Out of view with deleteOutOfView set, a piece goes even
  // while moving. Otherwise a moving piece shrinks only with shrinkWhileMoving, a resting one with
  // either shrink flag. With no shrink flag that applies it stays, however small; the lower size
  // limit removes only pieces that may shrink.
  const Case cases[] = {
      {true, false, true, true, false, 1, kShrunk},
      {true, false, true, false, false, 1, kRemoved},
      {true, false, true, true, true, 1, kKept},
      {true, false, true, false, true, 1, kRemoved},
      {true, false, false, false, false, 1, kShrunk},
      {false, false, false, true, false, 1, kKept},
      {false, false, false, false, true, 1, kKept},
      {false, true, false, true, true, 1, kShrunk},
      {false, true, false, true, false, 1, kShrunk},
      {false, false, true, true, false, 1, kKept},
      {false, false, true, false, false, 1, kRemoved},
      {false, true, true, false, true, 1, kRemoved},
      {true, false, false, true, false, 0.01f, kRemoved},  // too small to shrink on
      {false, false, false, true, false, 0.005f, kKept},   // may not shrink: stays
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    // A new world for each row, since the explosion and the clean-up cannot be taken back.
    BoxWorld w(1);
    w.ex->shrinkDebris = c.shrinkDebris;
    w.ex->shrinkWhileMoving = c.shrinkWhileMoving;
    w.ex->deleteOutOfViewDebris = c.deleteOutOfView;
    // Explosion and clean-up are called directly, which skips the wait and leaves exactly one
    // clean-up frame to judge.
    w.ex->explode(kBoxAt);
    GameObject& piece = w.Piece(0);
    // z -10 is behind the camera, which looks along +z from the origin.
    piece.transform().SetPosition(c.visible ? kBoxAt : Vec3{0, 0, -10});
    piece.transform().SetLocalScale({c.scale, c.scale, c.scale});
    // A resting piece is made kinematic here because the clean-up spends one frame on holding a
    // piece that has just come to rest and shrinks it only from the next.
    if (c.moving)
      w.Body(0).WriteState({0, 0, 1}, {});
    else
      w.Body(0).SetKinematic(true);
    w.ex->startCleanup();
    w.Frames(1);
    switch (c.outcome) {
      case kRemoved:
        EXPECT_TRUE(w.rt.FindAll("piece0").empty());
        // With a single piece, the box goes in the same frame as its last debris.
        EXPECT_TRUE(w.BoxGone());
        break;
      case kShrunk:
        // A piece loses 80 percent of its current size per second: in one frame a scale of 1
        // becomes 1 - 0.8 / 60, about 0.987.
        EXPECT_FLOAT_EQ(piece.transform().localScale().y, c.scale * (1 - 0.8f * kFrame));
        EXPECT_FALSE(w.BoxGone());
        break;
      case kKept:
        EXPECT_EQ(piece.transform().localScale().y, c.scale);
        EXPECT_FALSE(w.BoxGone());
        break;
    }
  }
}

TEST(ExploderCleanUp, APieceComingToRestIsHeldAndShrinksFromTheNextFrame) {
  BoxWorld w(1);
  // Leaves shrinking as the only way for the piece to change.
  w.ex->deleteOutOfViewDebris = false;
  w.ex->explode(kBoxAt);
  w.ex->startCleanup();
  w.Frames(1);  // no physics: the piece lies still
  // Held and with its hull off, the piece can shrink without taking part in collisions; its size
  // is still untouched in this frame.
  EXPECT_TRUE(w.Body(0).isKinematic());
  EXPECT_FALSE(w.Piece(0).GetComponent<MeshCollider>()->enabled());
  EXPECT_EQ(w.Piece(0).transform().localScale().x, 0.4f);
  w.Frames(1);
  EXPECT_LT(w.Piece(0).transform().localScale().x, 0.4f);
}

TEST(ExploderCleanUp, RestingVisibleDebrisShrinksAwayAndTheBoxGoesWithIt) {
  BoxWorld w(2);
  w.ex->explode(kBoxAt);
  // The default wait is 5 s; the two extra frames allow for rounding.
  w.Frames(5 * 60 + 2);
  ASSERT_TRUE(w.ex->cleanup);
  EXPECT_EQ(w.ex->debrisList.size(), 2u);
  // Shrinking multiplies the scale by about 0.987 per frame, so 0.4 falls to 0.01 after some 275
  // frames, or 4.6 s. Six seconds leave room for the frame in which the pieces are first held.
  w.Frames(6 * 60);
  EXPECT_TRUE(w.rt.FindAll("piece0").empty());
  EXPECT_TRUE(w.rt.FindAll("piece1").empty());
  EXPECT_TRUE(w.BoxGone());
}

// The box waits for its list to empty. Both pieces stay in it for the whole 30 s, so the box stays
// too.
TEST(ExploderCleanUp, WithEveryRemovalSwitchedOffTheBoxNeverGoes) {
  BoxWorld w(2);
  w.ex->shrinkDebris = false;
  w.ex->deleteOutOfViewDebris = false;
  w.ex->explode(kBoxAt);
  w.Frames(30 * 60);
  EXPECT_EQ(w.ex->debrisList.size(), 2u);
  EXPECT_FALSE(w.BoxGone());
}

TEST(ExploderCleanUp, WithNoCameraEveryPieceIsOutOfView) {
  BoxWorld w(2);
  w.rt.Destroy(*w.rt.Find("Main Camera"));
  // With shrinking off, being out of view is the only thing that can remove the pieces.
  w.ex->shrinkDebris = false;
  w.ex->explode(kBoxAt);
  w.ex->startCleanup();
  w.Frames(1);
  EXPECT_TRUE(w.BoxGone());
}

TEST(ExploderCleanUp, WithoutChildrenTheBoxGoesOnTheFirstCleanUpFrame) {
  BoxWorld w(0);
  w.ex->explode(kBoxAt);
  while (!w.ex->cleanup) {
    // Ends the loop with a failure if the clean-up does not begin by 6 s, instead of running
    // forever.
    ASSERT_LT(w.rt.clock().time, 6);
    w.Frames(1);
  }
  // The frame that switches the clean-up on does not yet remove anything; the box goes in the one
  // after it.
  EXPECT_FALSE(w.BoxGone());
  w.Frames(1);
  EXPECT_TRUE(w.BoxGone());
}

// The box has no pieces here, so only the wait and the effect decide what is left at the end. It
// is turned by 90 degrees to make the rotation handed to the effect visible.
class ExploderEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.ex->particlesEmitter = Prefab("sparks", [this](Runtime& r) -> GameObject& {
      GameObject& o = r.CreateObject("sparks");
      auto& ps = o.AddComponent<ParticleSystem>();
      ps.duration = 2;
      // Read when the effect is made, not when the prefab is, so a test can still set it before
      // calling explode.
      ps.loop = loop;
      return o;
    });
    world.box->transform().SetEulerAngles({0, 90, 0});
  }
  bool loop = false;
  BoxWorld world{0};
};

TEST_F(ExploderEffectTest, TheEffectAppearsAtTheOffsetAndGoesWithTheBoxOnceFinished) {
  // The explosion point is the world origin, yet the effect is expected one unit above the box:
  // its place follows the box and not the point.
  world.ex->explode({});
  GameObject* fx = world.ex->particlesEmitterObj.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().position(), (kBoxAt + Vec3{0, 1, 0}));
  EXPECT_LT(Angle(fx->transform().rotation(), Quat::Euler(0, 90, 0)), 1e-3f);
  EXPECT_EQ(world.ex->particles, fx->GetComponent<ParticleSystem>());
  // The effect plays for 2 s and the clean-up starts after 5 s, so it has long finished when the
  // box goes and is removed as well.
  world.Frames(6 * 60);
  EXPECT_TRUE(world.BoxGone());
  EXPECT_TRUE(world.rt.FindAll("sparks").empty());
}

TEST_F(ExploderEffectTest, AnEffectStillPlayingIsLeftBehind) {
  // A looping effect never finishes, so the box must neither wait for it nor take it along.
  loop = true;
  world.ex->explode({});
  world.Frames(6 * 60);
  EXPECT_TRUE(world.BoxGone());
  EXPECT_EQ(world.rt.FindAll("sparks").size(), 1u);
}

TEST(CameraView, PointsAndBoxesInAndOutOfTheViewVolume) {
  Runtime rt;
  GameObject& o = rt.CreateObject("cam");
  auto& cam = o.AddComponent<Camera>();
  o.transform().SetPosition({0, 0, -5});
  // With this turn, distance from the camera runs along x and sideways offset along z, so every
  // point is given relative to z -5.
  o.transform().SetEulerAngles({0, 90, 0});  // looking along +x
  struct Case {
    Vec3 point, half;
    bool visible;
  };
  // The vertical view angle is 60 degrees, 30 to each side of the axis: tan(30) * 10 is about
  // 5.77. At 16:9 the half width is about 10.26. The cases step 0.1 to either side of these edges,
  // and a box with half size 0.2 centred 0.1 outside still reaches in.
  const float edge = std::tan(30 * kDeg2Rad) * 10;  // half height at 10 m
  const Case cases[] = {
      {{10, 0, -5}, {}, true},
      {{-10, 0, -5}, {}, false},   // behind
      {{0.1f, 0, -5}, {}, false},  // nearer than the near plane
      {{1001, 0, -5}, {}, false},  // beyond the far plane
      {{10, edge - 0.1f, -5}, {}, true},
      {{10, edge + 0.1f, -5}, {}, false},
      {{10, edge + 0.1f, -5}, {0.2f, 0.2f, 0.2f}, true},  // a box reaching in
      {{10, 0, -5 + edge * 16 / 9 - 0.1f}, {}, true},     // wide, 16:9
      {{10, 0, -5 + edge * 16 / 9 + 0.1f}, {}, false},
  };
  int row = 0;
  for (const Case& c : cases)
    EXPECT_EQ(IsVisibleFrom(cam, c.point, c.half), c.visible) << "row " << row++;
}

}  // namespace
}  // namespace ps
