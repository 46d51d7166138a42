// The HTTP client's cost per frame: one Poll with requests in flight
// against the studio server on loopback, its body trickled so transfers
// stay open across many frames. Frames are ~1 ms apart (not timed). Reports
// the poll's p50 and p99 in microseconds; the budget is 1 ms at p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "percentiles.h"
#include "platform/http/curl_http.h"
#include "tests/platform/http/studio_process.h"

namespace {

void BM_PollInFlight(benchmark::State& state) {
  const auto inFlight = static_cast<std::size_t>(state.range(0));
  ps::test::StudioProcess server({"--trickle", "2"});
  if (!server.running()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  ps::CurlHttp http;
  const std::string config = server.Url("/config");
  const std::string picture = server.Url("/images/promo_sample.png");
  std::vector<ps::HttpRequestPtr> requests;
  std::size_t started = 0, failed = 0;
  auto refill = [&] {
    for (auto& r : requests)
      if (r->done()) {
        failed += r->succeeded() ? 0 : 1;
        r = nullptr;
      }
    std::erase(requests, nullptr);
    while (requests.size() < inFlight) {
      requests.push_back(
          ++started % 2 ? http.PostForm(config, {{"appid", "parkshiftstudio"}}, {20, 64 * 1024})
                        : http.Get(picture, {15, 4 * 1024 * 1024}));
    }
  };
  std::vector<double> micros;
  for (auto _ : state) {
    refill();
    const auto t0 = std::chrono::steady_clock::now();
    http.Poll();
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    micros.push_back(s * 1e6);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ps::bench::ReportPercentiles(state, std::move(micros));
  state.counters["requests"] = static_cast<double>(started);
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_PollInFlight)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
