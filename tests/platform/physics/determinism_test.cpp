// Two runs with the same inputs end in bit-identical poses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/physics/test_vehicle.h"

namespace ps::test {
namespace {

struct RunResult {
  std::uint64_t hash = 0;
  Vec3 carEnd{};
};

// A vehicle weaving through crates for 10 s, then every pose hashed.
RunResult DriveAndHash() {
  Runtime rt;
  BulletPhysics world;
  rt.SetPhysics(&world);
  auto box = [&](const char* name, Vec3 at, Vec3 size, bool dynamic) {
    GameObject& o = rt.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    if (dynamic) o.AddComponent<Rigidbody>().mass = 30;
  };
  box("ground", {0, -0.5f, 0}, {300, 1, 300}, false);
  for (int i = 0; i < 6; ++i)
    box("crate", {2.0f * (i % 3) - 2, 0.5f, 20.0f + 6 * i}, {1, 1, 1}, true);
  box("kerb", {0, 0.1f, 60}, {20, 0.2f, 1}, false);
  TestVehicle car = BuildVehicle(rt, {0, 0.6f, 0});
  for (int step = 0; step < 600; ++step) {
    car.controller->throttleInput = step < 400 ? 1.0f : 0.0f;
    car.controller->brakeInput = step >= 400 ? 0.6f : 0.0f;
    car.controller->steerInput = 0.6f * std::sin(step * 0.02f);
    rt.Tick(1.0f / 60);
  }
  RunResult r;
  r.hash = 1469598103934665603ull;
  for (auto& o : rt.objects()) {
    const Transform& t = o->transform();
    float v[7] = {t.position().x, t.position().y, t.position().z, t.rotation().x,
                  t.rotation().y, t.rotation().z, t.rotation().w};
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, v, sizeof v);
    for (unsigned char b : bytes) r.hash = (r.hash ^ b) * 1099511628211ull;
  }
  r.carEnd = car.root->transform().position();
  return r;
}

TEST(PhysicsDeterminism, TwoRunsEndInBitIdenticalTransforms) {
  RunResult a = DriveAndHash();
  RunResult b = DriveAndHash();
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_GT(a.carEnd.z, 30);  // it really drove, through the crates
}

}  // namespace
}  // namespace ps::test
