// One vehicle driving for 180 s of simulated time through a level-sized
// static world (a 120 x 120 ground, walls, kerbs, parked cars and cones,
// a parking bay and pickups as triggers). Reports simulated seconds per wall
// second for our full step (Runtime::Tick with components, events and the
// vehicle) and for a bare Bullet world with the same shapes and the same
// vehicle, and the ratio of the two. The bare world is set up the way
// BulletPhysics sets its own up, so both runs drive the very same path.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "core/runtime.h"
#include "core/vehicle.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/bullet_ray.h"
#include "platform/physics/bullet_vehicle.h"
#include "tests/platform/physics/test_vehicle.h"

namespace ps {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kSteps = 180 * 60;

struct Block {
  Vec3 center, size;
  bool trigger = false;
};

// The level: ground, 4 walls, 60 kerbs, 96 parked cars, 40 cones (201
// solids) and 13 triggers.
std::vector<Block> Level() {
  std::vector<Block> l;
  l.push_back({{0, -0.5f, 0}, {120, 1, 120}});
  l.push_back({{0, 1, 60}, {120, 2, 1}});
  l.push_back({{0, 1, -60}, {120, 2, 1}});
  l.push_back({{60, 1, 0}, {1, 2, 120}});
  l.push_back({{-60, 1, 0}, {1, 2, 120}});
  for (int i = 0; i < 60; ++i)  // kerbs along three lanes
    l.push_back({{-45.0f + 30 * (i % 4), 0.1f, -50.0f + 6.8f * (i / 4)}, {0.4f, 0.2f, 5}});
  for (int i = 0; i < 96; ++i)  // parked cars in rows of 12
    l.push_back({{-44.0f + 8 * (i % 12), 0.7f, -40.0f + 11 * (i / 12)}, {1.8f, 1.4f, 4.2f}});
  for (int i = 0; i < 40; ++i)  // cones along the middle
    l.push_back({{-50.0f + 2.5f * i, 0.4f, 3.0f + 3 * (i % 3)}, {0.4f, 0.8f, 0.4f}});
  for (int i = 0; i < 3; ++i)  // the bay's front, middle and back volumes
    l.push_back({{50, 1, -52.0f + 2 * i}, {2.5f, 2, 1.5f}, true});
  for (int i = 0; i < 10; ++i)  // pickups
    l.push_back({{-30.0f + 7 * i, 1, -6}, {1, 1, 1}, true});
  return l;
}

// Throttle with a gentle weave; a wall ahead turns it, a hold-up backs it off.
struct Driver {
  float stuckFor = 0, reverseFor = 0;
  void Inputs(float t, float speedKmh, bool wallAhead, float& throttle, float& brake,
              float& steer) {
    if (reverseFor > 0) {
      reverseFor -= kDt;
      throttle = 0;
      brake = 1;
      steer = -0.8f;
      return;
    }
    stuckFor = speedKmh < 2 ? stuckFor + kDt : 0;
    if (stuckFor > 1.5f) {
      stuckFor = 0;
      reverseFor = 1.5f;
    }
    throttle = 0.8f;
    brake = 0;
    steer = wallAhead ? 1.0f : 0.3f * std::sin(t * 0.4f);
  }
};

constexpr float kLookAhead = 10;

// --- our full step

class BenchDriver : public Component {
 public:
  VehicleController* car = nullptr;
  Driver driver;
  int step = 0;
  void FixedUpdate() override {
    const Transform& t = car->transform();
    RaycastHit hit;
    bool wall = runtime().physics()->Raycast(t.position() + t.forward() * 2.5f + Vec3{0, 0.6f, 0},
                                             t.forward(), kLookAhead, &hit);
    driver.Inputs(++step * kDt, car->speed(), wall, car->throttleInput, car->brakeInput,
                  car->steerInput);
  }
};

class PickupCounter : public Component {
 public:
  int heard = 0;
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerStay(Collider&) override { ++heard; }
};

struct FullWorld {
  Runtime rt;
  BulletPhysics world;
  test::TestVehicle car;

  FullWorld() {
    rt.SetPhysics(&world);
    Runtime::BuildScope scope(rt);
    for (const Block& b : Level()) {
      GameObject& o = rt.CreateObject(b.trigger ? "volume" : "block");
      o.transform().SetPosition(b.center);
      auto& box = o.AddComponent<BoxCollider>();
      box.size = b.size;
      box.isTrigger = b.trigger;
      if (b.trigger) o.AddComponent<PickupCounter>();
    }
    car = test::BuildVehicle(rt, {0, 0.6f, -20});
    rt.CreateObject("driver").AddComponent<BenchDriver>().car = car.controller;
    // Builds the Bullet side now, as BareWorld does in its constructor, so
    // the timed run is the drive alone.
    world.Raycast({0, 100, 0}, {0, 1, 0}, 1, nullptr);
  }
  void Run() {
    for (int i = 0; i < kSteps; ++i) rt.Tick(kDt);
  }
};

// --- the same in bare Bullet

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  btCompoundShape chassisShape{false};  // no child tree, as BulletPhysics builds it
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<BulletVehicle> vehicle;
  VehicleController drive;  // only its input-to-drive rule; no runtime
  Driver driver;

  // Boxes with the thinner margin BulletPhysics gives thin ones.
  btBoxShape& Shape(Vec3 size) {
    Vec3 h = size * 0.5f;
    shapes.push_back(std::make_unique<btBoxShape>(ToBt(h)));
    shapes.back()->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return *shapes.back();
  }
  // Materials meet as their average, as in BulletPhysics. The callbacks are
  // global: set here too, so this world does not depend on which ran first.
  static btScalar Friction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
  }
  static btScalar Restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
  }
  BareWorld() {
    gCalculateCombinedFrictionCallback = &Friction;
    gCalculateCombinedRestitutionCallback = &Restitution;
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as BulletPhysics sets it
    for (const Block& b : Level()) {
      if (b.trigger) continue;
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &Shape(b.size));
      info.m_startWorldTransform = ToBt(b.center, Quat::Identity());
      info.m_friction = PhysicMaterial{}.friction;
      statics.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(statics.back().get());
    }
    const VehicleTuning t;
    const float y = t.bodyHeight, z = t.bodySize.z / 2 - 0.4f;
    const Vec3 small{0.6f, 0.4f, 0.6f};
    // BulletPhysics places each child from its world pose back into the
    // chassis' space; the same round trip gives the same rounding.
    const btTransform start = ToBt({0, 0.6f, -20}, Quat::Identity());
    auto child = [&](Vec3 at, Vec3 size) {
      chassisShape.addChildShape(start.inverse() * (start * ToBt(at, Quat::Identity())),
                                 &Shape(size));
    };
    child({0, y, 0}, t.bodySize);
    child({0, y, z}, small);
    child({0, y, -z}, small);
    child({0, y, 0}, small);
    child({0, y, 0}, {t.bodySize.x * 0.8f, 0.3f, t.bodySize.z * 0.8f});
    btVector3 inertia;
    chassisShape.calculateLocalInertia(t.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(t.mass, nullptr, &chassisShape, inertia);
    info.m_startWorldTransform = start;
    info.m_friction = PhysicMaterial{}.friction;
    chassis = std::make_unique<btRigidBody>(info);
    chassis->setDamping(0, 1 - std::exp(-Rigidbody{}.angularDrag));
    chassis->setFlags(0);  // BulletPhysics bodies have no gyroscopic term
    world.addRigidBody(chassis.get());
    vehicle = std::make_unique<BulletVehicle>(world, *chassis, t);
  }
  ~BareWorld() {
    vehicle.reset();
    world.removeRigidBody(chassis.get());
    for (auto& s : statics) world.removeRigidBody(s.get());
  }
  void Run() {
    for (int i = 0; i < kSteps; ++i) {
      const btTransform& pose = chassis->getWorldTransform();
      btVector3 fwd = pose.getBasis().getColumn(2);
      btVector3 from = pose.getOrigin() + fwd * 2.5f + btVector3(0, 0.6f, 0);
      btVector3 to = from + fwd * kLookAhead;
      RayHitInfo ray;
      bool wall = CastRay(world, from, to, nullptr, ray);
      float v = vehicle->ForwardSpeed();
      driver.Inputs((i + 1) * kDt, std::fabs(v) * 3.6f, wall, drive.throttleInput, drive.brakeInput,
                    drive.steerInput);
      vehicle->Apply(drive.Drive(v, kDt), kDt);
      world.stepSimulation(kDt, 0, kDt);
    }
  }
  Vec3 position() const { return FromBt(chassis->getWorldTransform().getOrigin()); }
};

// Wall and CPU seconds of one 180 s drive; the world is built and torn down
// outside the timing. CPU time is the steadier figure on a busy machine.
struct Timing {
  double wall = 0, cpu = 0;
  Timing& operator+=(const Timing& o) {
    wall += o.wall;
    cpu += o.cpu;
    return *this;
  }
};

double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class World>
Timing TimeOneRun(benchmark::State& state, Vec3* end) {
  state.PauseTiming();
  auto w = std::make_unique<World>();
  state.ResumeTiming();
  auto start = std::chrono::steady_clock::now();
  double cpuStart = CpuNow();
  w->Run();
  Timing t{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
           CpuNow() - cpuStart};
  state.PauseTiming();
  if constexpr (std::is_same_v<World, FullWorld>)
    *end = w->car.root->transform().position();
  else
    *end = w->position();
  w.reset();
  state.ResumeTiming();
  return t;
}

template <class World>
void BM_Drive180s(benchmark::State& state) {
  Timing t;
  Vec3 end{};
  for (auto _ : state) t += TimeOneRun<World>(state, &end);
  double n = static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = 180.0 * n / t.wall;
  state.counters["sim_s_per_cpu_s"] = 180.0 * n / t.cpu;
  state.counters["cpu_us_per_step"] = t.cpu / n / kSteps * 1e6;
  state.counters["end_distance_m"] = Distance(end, Vec3{0, 0.6f, -20});
}
BENCHMARK(BM_Drive180s<FullWorld>)
    ->Name("Full/Drive180s")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_Drive180s<BareWorld>)
    ->Name("BareBullet/Drive180s")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Both, alternately, so the ratio sees the same machine state. Same inputs
// and settings give the same path to the bit; a ratio of two different
// drives would mean nothing.
void BM_FullOverBare(benchmark::State& state) {
  Timing full, bare;
  Vec3 fullEnd{}, bareEnd{};
  for (auto _ : state) {
    full += TimeOneRun<FullWorld>(state, &fullEnd);
    bare += TimeOneRun<BareWorld>(state, &bareEnd);
  }
  if (fullEnd != bareEnd) {
    state.SkipWithError("the full and bare runs drove different paths");
    return;
  }
  state.counters["ratio_wall"] = full.wall / bare.wall;
  state.counters["ratio_cpu"] = full.cpu / bare.cpu;
}
BENCHMARK(BM_FullOverBare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace ps
