// The cost of one frame of the runtime under load. The studio's budget for
// the whole frame is 1 ms, so these report time per Tick.
#include <benchmark/benchmark.h>

#include "core/routine.h"
#include "core/runtime.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;

// A little work per frame: move along and keep a running total.
class Drifter : public Component {
 public:
  float distance = 0;
  void Update() override {
    float dt = runtime().clock().deltaTime;
    transform().Translate({0, 0, dt});
    distance += dt;
  }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  Runtime rt;
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) rt.CreateObject("drifter").AddComponent<Drifter>();
  rt.Tick(kFrame);  // Start runs once, outside the timing
  for (auto _ : state) rt.Tick(kFrame);
  state.counters["components"] = static_cast<double>(n);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class RoutineHost : public Component {
 public:
  int frames = 0;
  Routine EveryFrame() {
    for (;;) {
      ++frames;
      co_await NextFrame();
    }
  }
  Routine Waiting() { co_await WaitSeconds(1e9f); }
};

void BM_FrameWithRoutinesEveryFrame(benchmark::State& state) {
  Runtime rt;
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) {
    auto& host = rt.CreateObject("host").AddComponent<RoutineHost>();
    host.StartRoutine(host.EveryFrame());
  }
  rt.Tick(kFrame);
  for (auto _ : state) rt.Tick(kFrame);
  state.counters["routines"] = static_cast<double>(rt.routines().running());
}
BENCHMARK(BM_FrameWithRoutinesEveryFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesWaiting(benchmark::State& state) {
  Runtime rt;
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) {
    auto& host = rt.CreateObject("host").AddComponent<RoutineHost>();
    host.StartRoutine(host.Waiting());
  }
  rt.Tick(kFrame);
  for (auto _ : state) rt.Tick(kFrame);
  state.counters["routines"] = static_cast<double>(rt.routines().running());
}
BENCHMARK(BM_FrameWithRoutinesWaiting)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps
