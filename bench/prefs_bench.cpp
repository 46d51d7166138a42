// Cost of the saved-progress store. Writes time each SetInt on its own and
// report the median and 99th percentile beside the mean, since one slow commit
// (a WAL checkpoint) matters to a frame more than the average does. The studio
// target is a median write under 100 us. Files go in $TMPDIR (or /tmp); point it
// at a real disk to measure one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/store/sqlite_events.h"
#include "platform/store/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string dir = (fs::temp_directory_path() / "parkshift-prefs-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) != nullptr) path_ = dir;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  std::string File() const { return (path_ / "prefs.sqlite3").string(); }
  bool ok() const { return !path_.empty(); }

 private:
  fs::path path_;
};

double Percentile(std::vector<double>& samples, double p) {
  if (samples.empty()) return 0;
  auto at = samples.begin() + static_cast<long>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

// A store with the few dozen keys a player's save has.
std::unique_ptr<ps::SqlitePrefs> OpenFilled(const std::string& path) {
  auto prefs = ps::SqlitePrefs::Open(path);
  for (int i = 0; i < 40; ++i) prefs->SetInt("level_" + std::to_string(i) + "_stars", i % 4);
  prefs->SetString("car", "red");
  return prefs;
}

void BM_SetInt(benchmark::State& state) {
  ps::log::SetConsole(false);
  TempDir dir;
  if (!dir.ok()) {
    state.SkipWithError("no temp directory");
    return;
  }
  auto prefs = OpenFilled(dir.File());
  if (!prefs->persistent()) {
    state.SkipWithError("store is not on disk");
    return;
  }
  std::vector<double> us;
  int coins = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    prefs->SetInt("coins", ++coins);  // a new value each time: no write is skipped
    auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
  state.counters["max_us"] = Percentile(us, 1.0);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  ps::log::SetConsole(false);
  TempDir dir;
  auto prefs = OpenFilled(dir.File());
  prefs->SetInt("coins", 1250);
  for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt("coins"));
}
BENCHMARK(BM_GetInt);

// An analytics event kept in the progress database, as each event is when
// logged: an insert beside the prefs, and past the bound a delete too.
void BM_AppendAnalyticsEvent(benchmark::State& state) {
  ps::log::SetConsole(false);
  TempDir dir;
  auto prefs = OpenFilled(dir.File());
  ps::SqliteAnalyticsEvents events(*prefs);
  const std::string event = R"({"name":"level_up","params":{"level":4}})";
  for (std::size_t i = 0; i < ps::kMaxAnalyticsEvents; ++i) events.Append(event);  // full
  std::vector<double> us;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    events.Append(event);
    auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
}
BENCHMARK(BM_AppendAnalyticsEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
