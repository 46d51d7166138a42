// Two runs with the same inputs end in bit-identical poses, though the
// second is made to differ in what must not matter: the heap it allocates
// from, and unrelated bodies made before the scene instead of after it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/physics/test_vehicle.h"

namespace ps::test {
namespace {

struct RunResult {
  std::uint64_t hash = 0;
  Vec3 carEnd{};
};

constexpr std::string_view kUnrelated = "unrelated";

// A vehicle weaving through crates for 10 s, then every pose hashed but
// those of the unrelated bodies. `disturbed`: blocks allocated and some
// kept before, and far-off bodies, each on a pad of its own, made first
// and in reverse order instead of last.
RunResult DriveAndHash(bool disturbed) {
  std::vector<std::unique_ptr<char[]>> kept;
  if (disturbed)
    for (unsigned i = 0, x = 7; i < 3000; ++i) {
      x = x * 1103515245u + 12345u;
      auto block = std::make_unique<char[]>(16 + (x >> 16) % 2000);
      if (i % 3 == 0) kept.push_back(std::move(block));
    }
  Runtime rt;
  BulletPhysics world;
  rt.SetPhysics(&world);
  auto box = [&](std::string_view name, Vec3 at, Vec3 size, bool dynamic) {
    GameObject& o = rt.CreateObject(std::string(name));
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    if (dynamic) o.AddComponent<Rigidbody>().mass = 30;
  };
  auto unrelated = [&](bool reversed) {
    for (int i = 0; i < 4; ++i) {
      const int k = reversed ? 3 - i : i;
      const Vec3 at{-400.0f + 60 * k, 0, -400};
      box(std::string(kUnrelated) + "Pad", at, {8, 1, 8}, false);
      box(std::string(kUnrelated) + "Body", at + Vec3{0, 1.5f, 0}, {1, 1, 1}, true);
    }
  };
  if (disturbed) unrelated(true);
  box("ground", {0, -0.5f, 0}, {300, 1, 300}, false);
  for (int i = 0; i < 6; ++i)
    box("crate", {2.0f * (i % 3) - 2, 0.5f, 20.0f + 6 * i}, {1, 1, 1}, true);
  box("kerb", {0, 0.1f, 60}, {20, 0.2f, 1}, false);
  TestVehicle car = BuildVehicle(rt, {0, 0.6f, 0});
  if (!disturbed) unrelated(false);
  for (int step = 0; step < 600; ++step) {
    car.controller->throttleInput = step < 400 ? 1.0f : 0.0f;
    car.controller->brakeInput = step >= 400 ? 0.6f : 0.0f;
    car.controller->steerInput = 0.6f * std::sin(step * 0.02f);
    rt.Tick(1.0f / 60);
  }
  RunResult r;
  r.hash = 1469598103934665603ull;
  for (auto& o : rt.objects()) {
    if (o->name().starts_with(kUnrelated)) continue;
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

TEST(PhysicsDeterminism, ARunEndsInBitIdenticalTransformsWhateverElseTheProcessHolds) {
  RunResult a = DriveAndHash(false);
  RunResult b = DriveAndHash(true);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_GT(a.carEnd.z, 30);  // it really drove, through the crates
}

}  // namespace
}  // namespace ps::test
