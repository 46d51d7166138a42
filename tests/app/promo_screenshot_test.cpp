// The promotion pages in the real executable's window under Xvfb, with the
// studio server on loopback serving the pictures the build paints: each
// page's pictures must be on screen where the page puts them, the very
// pictures the server sent.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/ads/promo_hub.h"
#include "tests/platform/http/studio_process.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using testing::FakePictures;
using testing::PromoHub;

const fs::path kStudio = PARKSHIFT_BINARY_DIR "/studio";

struct Rgb {
  int width = 0, height = 0;
  std::vector<unsigned char> data;
  bool Load(const std::string& path) {
    int channels = 0;
    unsigned char* p = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!p) return false;
    data.assign(p, p + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(p);
    return true;
  }
  // The colour at (x, y) from the top left, 0..1 a channel.
  std::array<float, 3> At(int x, int y) const {
    x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
    const unsigned char* p = &data[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

// The share of a 12x12 grid over `rect` (canvas units, y up; its outer
// tenth left out) where the shot shows the picture's own colour there.
double Matching(const Rgb& shot, const UiRect& rect, const Rgb& picture) {
  int match = 0, total = 0;
  for (int gy = 0; gy < 12; ++gy)
    for (int gx = 0; gx < 12; ++gx) {
      const float u = 0.1f + 0.8f * (static_cast<float>(gx) + 0.5f) / 12;
      const float v = 0.1f + 0.8f * (static_cast<float>(gy) + 0.5f) / 12;  // from the top
      const Vec2 c{rect.min.x + u * rect.size().x, rect.max.y - v * rect.size().y};
      const auto s =
          shot.At(static_cast<int>(c.x * shot.width / kReferenceCanvas.x),
                  static_cast<int>((kReferenceCanvas.y - c.y) * shot.height / kReferenceCanvas.y));
      const auto p =
          picture.At(static_cast<int>(u * picture.width), static_cast<int>(v * picture.height));
      const float d = std::hypot(s[0] - p[0], s[1] - p[1], s[2] - p[2]);
      match += d < 0.15f;
      ++total;
    }
  return static_cast<double>(match) / total;
}

class PromoScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      PS_SKIP_UNLESS_CI(
          "xvfb-run is not installed (apt-get install xvfb); the window is not tested");
    dir_ = fs::temp_directory_path() /
           ("parkshift-promo-shot-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    studio_ = std::make_unique<test::StudioProcess>(std::vector<std::string>{}, kStudio.string());
    ASSERT_TRUE(studio_->running()) << studio_->failure();
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // A first run through the splash and the sign-in page as a guest, the
  // daily reward claimed, then `then`; shot at `at`. Frames are held to
  // 60 a second so that the pictures come over the network in game time.
  Rgb Shoot(const std::string& then, double at) {
    const std::string script =
        "at 4.3 click continueBtn\nat 4.6 click guestBtn\nat 5.3 click claimButton1\n" + then;
    std::ofstream((dir_ / "run.script").string()) << script;
    const std::string png = (dir_ / "shot.png").string();
    const std::string game =
        "PARKSHIFT_STUDIO_URL=" + studio_->Url("") +
        " ASAN_OPTIONS=detect_leaks=0 xvfb-run -n %d -s '-screen 0 1280x720x24' '" +
        PARKSHIFT_BINARY_DIR "/app/parkshift' --fps-cap 60 --prefs '" +
        (dir_ / "prefs.sqlite3").string() + "' --trace '" + (dir_ / "trace.jsonl").string() +
        "' --script '" + (dir_ / "run.script").string() + "' --screenshot '" + png + "' --at " +
        std::to_string(at) + " >'" + (dir_ / "out.txt").string() + "' 2>&1 </dev/null";
    int status = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
      char cmd[4096];
      std::snprintf(cmd, sizeof cmd, game.c_str(),
                    1000 + static_cast<int>((getpid() + attempt * 7919L) % 60000));
      status = std::system(cmd);
      std::ifstream log((dir_ / "out.txt").string());
      const std::string output(std::istreambuf_iterator<char>(log), {});
      const bool noDisplay = WIFEXITED(status) && WEXITSTATUS(status) == 3;
      if (!noDisplay && output.find("Xvfb failed to start") == std::string::npos) break;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game;
    Rgb shot;
    EXPECT_TRUE(shot.Load(png)) << "no screenshot";
    return shot;
  }
  // The "promo" lines of the run, for the message when a page was refused.
  std::string PromoLines() {
    std::ifstream in((dir_ / "trace.jsonl").string());
    std::string line, out;
    while (std::getline(in, line))
      if (line.find("\"promo\"") != std::string::npos ||
          line.find("\"picture\"") != std::string::npos)
        out += line + "\n";
    return out;
  }
  Rgb Painted(const std::string& name) {
    Rgb p;
    EXPECT_TRUE(p.Load((kStudio / "images" / name).string())) << name;
    return p;
  }

  // The pages' layout from the same hub headless, on pictures of the sizes
  // the studio's have, with the studio's own record.
  PromoHub& Twin() {
    for (const auto& entry : fs::directory_iterator(kStudio / "images")) {
      int w = 0, h = 0, n = 0;
      if (stbi_info(entry.path().c_str(), &w, &h, &n))
        twin_.pictures.Script(twin_.images + entry.path().filename().string(),
                              FakePictures::Ready(w, h));
    }
    std::ifstream record(PARKSHIFT_SOURCE_DIR "/content/studio/config/parkshiftstudio.txt");
    twin_.Build(std::string(std::istreambuf_iterator<char>(record), {}));
    EXPECT_TRUE(twin_.Settle());
    return twin_;
  }
  UiRect RectOf(PromoHub& h, const std::string& name) {
    GameObject* o = h.game.Find(name);
    EXPECT_NE(o, nullptr) << name << " is not up";
    return o ? ComputeRect(*o) : UiRect{};
  }

  fs::path dir_;
  std::unique_ptr<test::StudioProcess> studio_;
  PromoHub twin_;
};

// The menu asks for the full-screen promo at its first opening and again
// from its fifth on: settings open and closed three times after the daily
// reward's reopening makes the fifth, by when the picture is long in.
TEST_F(PromoScreenshotTest, TheFullScreenPromoShowsTheBigAdPicture) {
  const Rgb shot = Shoot(
      "at 12 click settings_Menu\nat 12.5 click closeBtn_Settings\n"
      "at 13 click settings_Menu\nat 13.5 click closeBtn_Settings\n"
      "at 14 click settings_Menu\nat 14.5 click closeBtn_Settings\n",
      16);
  PromoHub& twin = Twin();
  twin.host().ShowCBigAds();
  const double share = Matching(shot, RectOf(twin, "bigAdPic"), Painted("tractor.jpg"));
  EXPECT_GE(share, 0.85) << PromoLines();
  // The red close control at its place, top right.
  const UiRect close = RectOf(twin, "closeBtn_BigAd");
  const Vec2 c = close.center() + Vec2{0, close.size().y * 0.35f};
  const auto px = shot.At(static_cast<int>(c.x), static_cast<int>(kReferenceCanvas.y - c.y));
  EXPECT_GT(px[0], 0.6f);
  EXPECT_LT(px[1], 0.4f);
}

TEST_F(PromoScreenshotTest, TheMoreGamesPageShowsTheFeatureAndEveryGamesIcon) {
  const Rgb shot = Shoot("at 15 click moreGame_Menu\n", 16);
  PromoHub& twin = Twin();
  twin.host().ShowMoreGame();
  EXPECT_GE(Matching(shot, RectOf(twin, "featureSprite"), Painted("ferryfeature.jpg")), 0.85)
      << PromoLines();
  const char* icons[] = {"towtrucka.jpg", "ferryb.jpg", "tractorc.jpg", "planed.jpg", "buse.jpg"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(icons[i]);
    EXPECT_GE(
        Matching(shot, RectOf(twin, "moreGameIcon" + std::to_string(i + 1)), Painted(icons[i])),
        0.85);
  }
}

TEST_F(PromoScreenshotTest, TheExitPageShowsTheExitPictureOverTheMenusOwn) {
  const Rgb shot = Shoot("at 12 key Escape\n", 13);
  PromoHub& twin = Twin();
  twin.host().ShowExitPage();
  EXPECT_GE(Matching(shot, RectOf(twin, "exitSprite"), Painted("towtruckexitpic.jpg")), 0.85)
      << PromoLines();
  // STAY green and QUIT red, where the page puts them.
  for (const auto& [name, green] :
       {std::pair{"stayBtn_Exit", true}, std::pair{"quitBtn_Exit", false}}) {
    const UiRect r = RectOf(twin, name);
    const Vec2 c{r.min.x + r.size().x * 0.12f, r.center().y};
    const auto px = shot.At(static_cast<int>(c.x), static_cast<int>(kReferenceCanvas.y - c.y));
    EXPECT_EQ(px[1] > px[0], green) << name;
  }
}

}  // namespace
}  // namespace ps
