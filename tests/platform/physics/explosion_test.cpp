// The explosion force: falloff with distance, the edge of the radius, the
// upwards modifier and the force modes, measured as the velocity one step
// leaves on a 2 kg body floating without gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace ps::test {
namespace {

struct Blast {
  const char* name;
  Vec3 body;  // where the body is; the blast is at the origin
  float radius;
  float upwards;
  ForceMode mode;
  Vec3 velocity;  // after one step
};

class Explosion : public PhysicsTest {};

TEST_F(Explosion, PushFallsOffToNothingAtTheRadius) {
  constexpr float kForce = 120, kMass = 2, kDt = 1.0f / 60;
  auto perStep = [&](float share) { return kForce * share / kMass * kDt; };
  const float up = perStep(0.4f);  // 3 m out, direction (3, 1, 0) from a point 1 m below
  const Blast blasts[] = {
      {"inside, close", {1, 0, 0}, 5, 0, ForceMode::kForce, {perStep(0.8f), 0, 0}},
      {"inside, halfway", {0, 0, -2.5f}, 5, 0, ForceMode::kForce, {0, 0, -perStep(0.5f)}},
      {"at the edge", {5, 0, 0}, 5, 0, ForceMode::kForce, {}},
      {"beyond", {0, 7, 0}, 5, 0, ForceMode::kForce, {}},
      {"radius 0 reaches all", {7, 0, 0}, 0, 0, ForceMode::kForce, {perStep(1), 0, 0}},
      {"lifted",
       {3, 0, 0},
       5,
       1,
       ForceMode::kForce,
       {up * 3 / std::sqrt(10.0f), up / std::sqrt(10.0f), 0}},
      {"as an impulse", {1, 0, 0}, 5, 0, ForceMode::kImpulse, {kForce * 0.8f / kMass, 0, 0}},
  };
  for (const Blast& b : blasts) {
    SCOPED_TRACE(b.name);
    BoxCollider& box = Box(b.name, b.body, {0.5f, 0.5f, 0.5f});
    Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
    body.mass = kMass;
    body.useGravity = false;
    Steps(1);
    body.AddExplosionForce(kForce, {0, 0, 0}, b.radius, b.upwards, b.mode);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, b.velocity.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, b.velocity.y, 1e-4f);
    EXPECT_NEAR(body.velocity().z, b.velocity.z, 1e-4f);
    // A force lasts one step only.
    Vec3 after = body.velocity();
    Steps(1);
    EXPECT_NEAR(Distance(body.velocity(), after), 0, 1e-5f);
    rt.Destroy(box.gameObject());
  }
}

}  // namespace
}  // namespace ps::test
