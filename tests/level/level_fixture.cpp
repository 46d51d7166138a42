/*
 * Supplies the steps level tests are built from: entering a level, placing and driving the
 * vehicle, adding probe colliders and searching the recorded trace. The constructor connects the
 * toast recorder and the trace sink before a scene loads. Enter must come before the vehicle
 * helpers, which reach the vehicle through the current GameManager.
 */
#include "tests/level/level_fixture.h"

#include <algorithm>
#include <cmath>

#include "core/physics.h"
#include "core/trace.h"

namespace ps::testing {

LevelTest::LevelTest() {
  game.rt().SetPlatform(&platform);
  trace::SetSink([this](const nlohmann::json& j) { trace.push_back(j); });
}

// The sink writes to this object's trace vector, which is destroyed before game. Unhooking it
// first keeps events sent during the game's teardown from reaching a dead vector.
LevelTest::~LevelTest() { trace::SetSink(nullptr); }

GameManager& LevelTest::Enter(int level) {
  // Stored before Load because the scene picks its level and vehicle from these values.
  game.prefs().SetInt("Level", level);
  game.prefs().SetInt("CarMode", 1);
  game.prefs().SetInt("Vehicle", 1);
  game.Load("InGame");
  game.Frame();
  return gm();
}

VehicleController& LevelTest::car() { return *gm().player->GetComponent<VehicleController>(); }

Vec3 LevelTest::carPosition() { return gm().player->transform().position(); }

void LevelTest::PlaceCar(Vec3 at, float yaw) {
  gm().player->transform().SetPosition(at);
  gm().player->transform().SetEulerAngles({0, yaw, 0});
  auto* body = gm().player->GetComponent<Rigidbody>();
  // Moving the transform does not stop the body, so both velocities are cleared to put the vehicle
  // at rest.
  body->SetVelocity({});
  body->SetAngularVelocity({});
}

bool LevelTest::DriveTo(float x, float z, float limit) {
  for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
    // Looked up again each frame, since the level can replace the player's vehicle.
    VehicleController& v = car();
    Transform& t = gm().player->transform();
    Vec3 to = Vec3{x, 0, z} - t.position();
    to.y = 0;
    Vec3 fwd = t.forward();
    // Splits the flat offset into distance ahead and distance to the side of the heading. Facing
    // +z with the target 2 to the right and 10 ahead gives side 2 and along 10.
    float along = to.x * fwd.x + to.z * fwd.z;
    float side = to.x * fwd.z - to.z * fwd.x;  // > 0: the target lies to the right
    float speed = v.forwardSpeed();
    if (along < 0.05f) {
      v.throttleInput = 0;
      v.brakeInput = 1;
      v.steerInput = 0;
      if (std::abs(speed) < 0.05f) return true;
    } else {
      // Slow enough to stop in the distance left at a gentle braking.
      float wanted = std::min(12.0f, std::sqrt(2 * 2.5f * along));
      // The 0.3 band on both sides of the wanted speed keeps throttle and brake from alternating
      // every frame. With 10 m left the wanted speed is about 7.1.
      v.throttleInput = speed < wanted - 0.3f ? 1.0f : 0.0f;
      v.brakeInput = speed > wanted + 0.3f ? 1.0f : 0.0f;
      // Holds the wheel straight over the last 3 m, where dividing by a small distance would swing
      // it to full lock.
      v.steerInput = along > 3 ? std::clamp(side / along * 3, -1.0f, 1.0f) : 0;
    }
    game.Frame();
  }
  return false;
}

bool LevelTest::DriveUntil(const std::function<bool()>& done, float limit) {
  for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
    car().throttleInput = 1;
    game.Frame();
    if (done()) return true;
  }
  return false;
}

GameObject& LevelTest::Probe(const std::string& name, Vec3 at) {
  GameObject& body = game.rt().CreateObject(name + "Body");
  body.transform().SetPosition(at);
  body.AddComponent<Rigidbody>().SetKinematic(true);
  // The collider sits on a child because triggers go by the name of the collider's object. The
  // parent body is returned, and moving it carries the probe along.
  GameObject& probe = game.rt().CreateObject(name, &body);
  probe.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  return body;
}

void LevelTest::AddNotification() {
  game.rt().CreateObject("notification").AddComponent<LiveNotification>();
}

std::vector<nlohmann::json> LevelTest::Events(const std::string& ev,
                                              const std::string& state) const {
  std::vector<nlohmann::json> out;
  for (const auto& j : trace)
    if (j.value("ev", "") == ev && (state.empty() || j.value("state", "") == state))
      out.push_back(j);
  return out;
}

float LevelTest::ScaleOf(const std::string& name) {
  GameObject* o = game.Find(name);
  EXPECT_NE(o, nullptr) << name;
  // A missing object has already failed the test above; -1 lets the test go on without a null
  // access.
  return o ? o->transform().localScale().x : -1;
}

}  // namespace ps::testing
