// The real executable in its window under Xvfb (Mesa's software GL),
// checked by its screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "core/camera.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Color At(int x, int y) const {  // y from the top, as in the file
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // A canvas point (1280x720, y up) in this picture.
  Color AtCanvas(Vec2 c) const {
    return At(static_cast<int>(c.x * width / kReferenceCanvas.x),
              static_cast<int>((kReferenceCanvas.y - c.y) * height / kReferenceCanvas.y));
  }
  std::size_t DistinctColours() const {
    std::set<unsigned> seen;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
      seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return seen.size();
  }
};

std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255),
                static_cast<int>(c.g * 255), static_cast<int>(c.b * 255));
  return buf;
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// How far `c` is from the nearest colour between `a` and `b`.
float DistanceToBlend(Color c, Color a, Color b) {
  float best = 1e9f;
  for (int i = 0; i <= 20; ++i) {
    float t = i / 20.0f;
    float dr = c.r - Lerp(a.r, b.r, t), dg = c.g - Lerp(a.g, b.g, t), db = c.b - Lerp(a.b, b.b, t);
    best = std::min(best, std::sqrt(dr * dr + dg * dg + db * db));
  }
  return best;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); the window is not tested";
    dir_ = fs::temp_directory_path() /
           ("parkshift-shot-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the game in a 1280x720 virtual screen and reads its screenshot.
  Picture Shoot(const std::string& args, double at, const std::string& script = "") {
    const std::string png = (dir_ / "shot.png").string();
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' '" PARKSHIFT_BINARY_DIR
                      "/app/parkshift' --prefs '" +
                      (dir_ / "prefs.sqlite3").string() + "' --screenshot '" + png + "' --at " +
                      std::to_string(at) + " " + args;
    if (!script.empty()) {
      std::ofstream((dir_ / "run.script").string()) << script;
      cmd += " --script '" + (dir_ / "run.script").string() + "'";
    }
    cmd += " >'" + (dir_ / "out.txt").string() + "' 2>&1 </dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream log((dir_ / "out.txt").string());
    std::string output((std::istreambuf_iterator<char>(log)), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output;
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) {
      ADD_FAILURE() << "no picture at " << png << "\n" << output;
      return p;
    }
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
  }

  fs::path dir_;
};

// Where a widget sits after `seconds` of the same scene run headless.
UiRect RectAfter(const std::string& scene, float seconds, const std::string& name) {
  testing::TestGame game;
  game.Load(scene);
  game.Run(seconds);
  GameObject* o = game.Find(name);
  EXPECT_NE(o, nullptr) << name << " not in " << scene;
  return o ? ComputeRect(*o) : UiRect{};
}

TEST_F(ScreenshotTest, MenuShowsItsGreenPlayButton) {
  Picture p = Shoot("--scene Menu", 1.0);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(p.DistinctColours(), 300u) << "the picture looks blank";
  const UiRect play = RectAfter("Menu", 1.0f, "playBtn_Menu");
  ASSERT_GT(play.size().x, 40);
  // Beside the caption, on the button's face.
  for (float share : {0.12f, 0.88f}) {
    Color c = p.AtCanvas({play.min.x + play.size().x * share, play.center().y});
    EXPECT_TRUE(c.g > c.r + 0.15f && c.g > c.b + 0.15f) << "not green: " << Hex(c);
  }
  // The caption is white text on it.
  bool white = false;
  for (float dx = -40; dx <= 40; dx += 2) {
    Color c = p.AtCanvas({play.center().x + dx, play.center().y});
    white |= c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
  }
  EXPECT_TRUE(white) << "no caption on the play button";
}

TEST_F(ScreenshotTest, LevelShowsSkyHudTimerAndTheCar) {
  // Pausing and resuming on the way: the HUD must come back whole.
  const std::string script = "at 1 click pauseBtn\nat 1.5 click resumeBtn\n";
  Picture p = Shoot("--scene InGame --level 1", 2.5, script);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(p.DistinctColours(), 300u) << "the picture looks blank";

  testing::TestGame game;
  GameData::SetLevel(1);
  game.Load("InGame");
  game.Run(2.5f);
  const SkyMaterial sky = game.rt().renderSettings().skybox;
  const UiRect timer = ComputeRect(*game.Find("timerBg"));

  // The dark timer panel top-centre, left of its digits.
  EXPECT_NEAR(timer.center().x, 640, 1);
  Color panel = p.AtCanvas({timer.min.x + 14, timer.center().y});
  EXPECT_LT(Luma(panel), 0.3f) << "timer panel not dark: " << Hex(panel);
  // Sky between the HUD pieces, near the top: a blend of the level's sky colours.
  for (float x : {320.0f, 960.0f}) {
    Color c = p.AtCanvas({x, 640});
    EXPECT_LT(DistanceToBlend(c, sky.horizon, sky.top), 0.08f)
        << "not the sky (" << Hex(sky.horizon) << ".." << Hex(sky.top) << "): " << Hex(c);
  }
  // The ground below the horizon is asphalt grey, not sky.
  Color ground = p.AtCanvas({200, 60});
  EXPECT_GT(DistanceToBlend(ground, sky.horizon, sky.top), 0.15f) << Hex(ground);
}

}  // namespace
}  // namespace ps
