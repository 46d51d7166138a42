// The picture client on the real HTTP client against the studio server on
// loopback, one server per case with the picture fault it needs; the
// frames run as the game's would, a short sleep apart, until it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/runtime.h"
#include "platform/http/curl_http.h"
#include "platform/pictures/stb_pictures.h"
#include "tests/platform/http/studio_process.h"

namespace ps {
namespace {

using test::StudioProcess;

constexpr std::size_t kCap = 4 * 1024 * 1024;
const std::string kStudio = PARKSHIFT_BINARY_DIR "/studio";

// Resident memory of this process, in bytes.
std::size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct FaultCase {
  const char* name;
  std::vector<std::string> serverArgs;
  std::string path;
  double seconds;        // the fetch's time limit
  std::string errorHas;  // empty: the picture arrives
  int width = 0, height = 0;
};

class PictureFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PictureFaults, EndAsFailedWithinTheLimitsOrArrive) {
  const FaultCase& c = GetParam();
  StudioProcess server(c.serverArgs, kStudio);
  ASSERT_TRUE(server.running()) << server.failure();
  Runtime rt;
  CurlHttp http;
  StbPictures pictures(http);
  rt.SetHttp(&http);
  rt.SetPictures(&pictures);

  const std::size_t before = Resident();
  std::size_t peak = before;
  const auto start = std::chrono::steady_clock::now();
  PicturePtr p = pictures.Fetch(server.Url(c.path), {c.seconds, kCap});
  const auto guard = start + std::chrono::seconds(30);
  while (!p->done() && std::chrono::steady_clock::now() < guard) {
    rt.Tick(1.0f / 60);
    peak = std::max(peak, Resident());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  ASSERT_TRUE(p->done()) << "still pending after " << took << " s";
  EXPECT_LE(took, c.seconds + 2) << "ended past its time limit";
  // The cap bounds the body; the pixels of a picture this size come on top.
  EXPECT_LE(peak - before, kCap + std::size_t{24} * 1024 * 1024) << "memory grew past the cap";
  if (c.errorHas.empty()) {
    ASSERT_TRUE(p->ready()) << p->error();
    EXPECT_EQ(p->width(), c.width);
    EXPECT_EQ(p->height(), c.height);
    EXPECT_EQ(pictures.Find(p->url()), p);
  } else {
    EXPECT_EQ(p->state(), Picture::State::kFailed);
    EXPECT_NE(p->error().find(c.errorHas), std::string::npos) << p->error();
    EXPECT_EQ(pictures.Find(p->url()), nullptr);
  }
  EXPECT_EQ(pictures.counts().readyBytes, p->pixels().size());
}

INSTANTIATE_TEST_SUITE_P(
    Server, PictureFaults,
    ::testing::Values(
        FaultCase{"jpeg", {}, "/images/ferryfeature.jpg", 15, "", 1024, 500},
        FaultCase{"png_named_jpg", {}, "/images/buse.jpg", 15, "", 512, 512},
        FaultCase{"missing", {}, "/images/ferryexitpic.jpg", 15, "HTTP 404"},
        FaultCase{"trickle", {"--picture-fault", "trickle"}, "/images/buse.jpg", 2, "timed out"},
        FaultCase{"huge", {"--picture-fault", "huge"}, "/images/buse.jpg", 15, "over the cap"},
        FaultCase{"huge_length",
                  {"--picture-fault", "huge-length"},
                  "/images/buse.jpg",
                  15,
                  "over the cap"},
        FaultCase{"html", {"--picture-fault", "html"}, "/images/buse.png", 15, "not a JPEG or PNG"},
        FaultCase{
            "broken", {"--picture-fault", "broken"}, "/images/buse.png", 15, "broken picture"},
        FaultCase{"giant",
                  {"--picture-fault", "giant"},
                  "/images/buse.png",
                  15,
                  "larger than 4096 on a side (5000x5000)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
