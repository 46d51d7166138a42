// The props on the real physics world: the events come from Bullet, not
// from calling the hooks by hand.
#include <gtest/gtest.h>

#include "core/animator.h"
#include "core/log.h"
#include "core/mesh_renderer.h"
#include "core/nav_agent.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "platform/physics/bullet_physics.h"
#include "vehicle/button_controller.h"
#include "vehicle/controller.h"
#include "vehicle/exploder.h"
#include "vehicle/simple_ai.h"
#include "vehicle/trigger_move_ai.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;

class OnPhysicsTest : public ::testing::Test {
 protected:
  // Attached before a test makes its objects, so their colliders and bodies are created with the
  // world in place.
  OnPhysicsTest() { rt.SetPhysics(&world); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Tick(kFrame);
  }
  // A box without a rigidbody, so it stays where it is put. Tests set isTrigger on it afterwards
  // to make a zone or a pad.
  GameObject& Solid(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = rt.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // A body that falls under gravity unless the test switches that off.
  GameObject& Ball(const std::string& name, Vec3 at) {
    GameObject& o = rt.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>().radius = 0.3f;
    o.AddComponent<Rigidbody>();
    return o;
  }
  BulletPhysics world;  // outlives the runtime's objects
  Runtime rt;
  log::Capture log;
};

// Both balls cross the zone, which spans x from -2 to 2, but only the one with colBody in its name
// may start the walker, hence a single message.
TEST_F(OnPhysicsTest, APlayerBodyDrivingThroughTheZoneStartsTheWalker) {
  GameObject& zone = Solid("move zone", {0, 0, 5}, {4, 2, 1});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  GameObject& walker = rt.CreateObject("walker");
  auto& agent = walker.AddComponent<NavAgent>();
  auto& ai = walker.AddComponent<SimpleAI>();
  ai.destination = &rt.CreateObject("goal");
  ai.destination->transform().SetPosition({3, 0, 0});
  zone.AddComponent<TriggerMoveAI>().objToMove = {&walker};

  GameObject& car = Ball("car colBody", {0, 0, 0});
  // There is no ground in this scene, so without this the balls would drop away before reaching
  // the zone.
  car.GetComponent<Rigidbody>()->useGravity = false;
  car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 6});
  GameObject& traffic = Ball("traffic", {1, 0, 0});
  traffic.GetComponent<Rigidbody>()->useGravity = false;
  traffic.GetComponent<Rigidbody>()->SetVelocity({0, 0, 6});
  Run(2);
  EXPECT_GT(car.transform().position().z, 6);
  EXPECT_EQ(log.Count("Moving Now"), 1);
  EXPECT_TRUE(agent.hasPath());
}

TEST_F(OnPhysicsTest, ABallRestingOnAPadPressesItAndLeavingReleasesIt) {
  // The button makes its sounds from prefabs found by name. The registry is reached through free
  // functions and not through the runtime, so the test empties it itself at the end.
  for (const char* name : {"ButtonIn", "ButtonOut"})
    resources::Register(
        Prefab(name, [name](Runtime& r) -> GameObject& { return r.CreateObject(name); }));
  Solid("ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& pad = Solid("pad", {0, 0.25f, 0}, {2, 0.5f, 2});
  pad.GetComponent<BoxCollider>()->isTrigger = true;
  GameObject& plate = rt.CreateObject("plate");
  auto& anim = plate.AddComponent<Animator>();
  plate.AddComponent<Controller>();
  auto& button = pad.AddComponent<ButtonController>();
  button.messageTo = &plate;

  GameObject& ball = Ball("ball", {0, 2, 0});
  Run(2);
  // The pad is a trigger and holds nothing up. The ball comes to rest on the ground with its
  // centre near 0.3, inside the pad's height of 0 to 0.5.
  EXPECT_LT(ball.transform().position().y, 0.5f);
  EXPECT_EQ(anim.GetInteger("Index"), 1);
  EXPECT_EQ(rt.FindAll("ButtonIn").size(), 1u);

  // x = 4 is outside the pad, which ends at 1, but still over the ground, which ends at 5.
  ball.transform().SetPosition({4, 0.3f, 0});  // rolled off
  Run(0.5f);
  EXPECT_EQ(anim.GetInteger("Index"), 0);
  EXPECT_EQ(rt.FindAll("ButtonOut").size(), 1u);
  EXPECT_TRUE(rt.FindAll("ButtonIn").empty());
  resources::Clear();
}

TEST_F(OnPhysicsTest, AFallingBodyBreaksTheBoxAndThePiecesFly) {
  Solid("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* pieces[2];
  exploder* ex = nullptr;
  {
    // Objects wake when the scope closes, so the exploder wakes with both pieces and its force
    // already in place.
    Runtime::BuildScope scope(rt);
    GameObject& box = rt.CreateObject("box");
    box.transform().SetPosition({0, 0.5f, 0});
    for (int i = 0; i < 2; ++i) {
      pieces[i] = &rt.CreateObject("piece", &box);
      pieces[i]->transform().SetLocalPosition({i * 0.5f - 0.25f, 0, 0});
      pieces[i]->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
      pieces[i]->AddComponent<MeshRenderer>();
    }
    ex = &box.AddComponent<exploder>();
    ex->debrisForce = 50;  // a push of 1 on pieces that weigh almost nothing
  }
  // Taken in world space, since the pieces lose their parent later and local positions would no
  // longer compare.
  Vec3 start[] = {pieces[0]->transform().position(), pieces[1]->transform().position()};
  // Half a second without the rock shows that waiting alone does not set it off.
  Run(0.5f);
  EXPECT_FALSE(ex->hit);
  EXPECT_EQ(Distance(pieces[0]->transform().position(), start[0]), 0);  // held until hit

  Ball("rock", {0, 3, 0});
  Run(1);
  EXPECT_TRUE(ex->hit);
  EXPECT_FALSE(ex->isExplode);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pieces[i]->parent(), nullptr);
    EXPECT_GT(Distance(pieces[i]->transform().position(), start[i]), 0.1f) << i;
  }
}

}  // namespace
}  // namespace ps
