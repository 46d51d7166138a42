// The picture client's costs. Decode: one picture decoded (on the worker
// in the game), the studio's painted pictures and the largest allowed,
// 4096 x 4096, PNG and JPEG. Poll: what a frame pays in Http::Poll plus
// Pictures::Poll with downloads in flight against the studio server on
// loopback (trickled, so they stay open across frames), or with decodes
// going on beside it (the fast server, every picture refetched under a new
// address); frames ~1 ms apart, p50/p99/max in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "percentiles.h"
#include "platform/http/curl_http.h"
#include "platform/pictures/picture_decode.h"
#include "platform/pictures/stb_pictures.h"
#include "tests/platform/http/studio_process.h"
#include "tests/platform/pictures/picture_files.h"

namespace {

const std::string kStudio = PARKSHIFT_BINARY_DIR "/studio";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Decode(benchmark::State& state, const std::string& bytes) {
  if (bytes.empty()) {
    state.SkipWithError("no picture (build the studio-content target)");
    return;
  }
  int side = 0;
  for (auto _ : state) {
    ps::DecodedPicture p = ps::DecodePicture(bytes);
    if (!p.ok()) {
      state.SkipWithError(p.error.c_str());
      return;
    }
    side = p.width;
    benchmark::DoNotOptimize(p.rgba.data());
  }
  state.counters["width"] = side;
  state.counters["file_kib"] = static_cast<double>(bytes.size()) / 1024;
}

void BM_DecodeIconPng(benchmark::State& s) { Decode(s, Read(kStudio + "/images/buse.jpg")); }
void BM_DecodeFullScreenJpeg(benchmark::State& s) {
  Decode(s, Read(kStudio + "/images/tractor.jpg"));
}
void BM_DecodeLargestPng(benchmark::State& s) {
  static const std::string bytes = ps::test::PngFile(4096, 4096);
  Decode(s, bytes);
}
void BM_DecodeLargestJpeg(benchmark::State& s) {
  static const std::string bytes = ps::test::JpegFile(4096, 4096);
  Decode(s, bytes);
}
BENCHMARK(BM_DecodeIconPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFullScreenJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargestPng)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DecodeLargestJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

// range(0): fetches kept in flight; range(1): 1 trickles the bodies, 0
// serves them at once so decodes run beside the frames.
void BM_PollInFlight(benchmark::State& state) {
  const auto inFlight = static_cast<std::size_t>(state.range(0));
  const bool trickle = state.range(1) != 0;
  ps::test::StudioProcess server(
      trickle ? std::vector<std::string>{"--trickle", "2"} : std::vector<std::string>{}, kStudio);
  if (!server.running()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  ps::CurlHttp http;
  ps::StbPictures pictures(http);
  const std::string picture = server.Url("/images/tractor.jpg?n=");
  std::vector<ps::PicturePtr> fetches;
  std::size_t started = 0, failed = 0, decodingFrames = 0;
  auto refill = [&] {
    for (auto& p : fetches)
      if (p->done()) {
        failed += p->ready() ? 0 : 1;
        p = nullptr;
      }
    std::erase(fetches, nullptr);
    while (fetches.size() < inFlight)
      fetches.push_back(pictures.Fetch(picture + std::to_string(++started), {15, 4 << 20}));
  };
  std::vector<double> micros;
  for (auto _ : state) {
    refill();
    decodingFrames += pictures.counts().decoding > 0;
    const auto t0 = std::chrono::steady_clock::now();
    http.Poll();
    pictures.Poll();
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    micros.push_back(s * 1e6);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ps::bench::ReportPercentiles(state, std::move(micros));
  state.counters["fetches"] = static_cast<double>(started);
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["decoding_frames"] = static_cast<double>(decodingFrames);
}
BENCHMARK(BM_PollInFlight)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({32, 1})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
