// The game services' dialog and screens in the real window under Xvfb:
// each is drawn over the game, readable, with the player's own score and
// the unlocked achievement standing out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "core/runtime.h"
#include "core/ui.h"
#include "platform/gamesvc/service_screens.h"
#include "tests/support/sign_in_and_park.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Nothing answers on port 1: the services keep to this computer.
const std::string kNoStudio = "PARKSHIFT_STUDIO_URL=http://127.0.0.1:1 ";

// A decoded screenshot, three bytes per pixel, rows from the top. It is asked about in canvas
// units, so a rect from Layout can be looked up directly whatever the picture's size. With no
// picture loaded, width and height are 0 and AtCanvas answers black before it touches `rgb`.
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Color AtCanvas(Vec2 c) const {
    const int x = static_cast<int>(c.x * width / kReferenceCanvas.x);
    // Canvas y grows upward and picture rows grow downward, hence the subtraction: in a 720-row
    // picture the canvas top lands on row 0 and its middle on row 360, while y = 0 lands on row
    // 720, one past the end, and reads as black.
    const int y = static_cast<int>((kReferenceCanvas.y - c.y) * height / kReferenceCanvas.y);
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 1};
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // Pixels of `r` within `tolerance` of `c`.
  int Count(const UiRect& r, Color c, float tolerance = 0.08f) const {
    int n = 0;
    // Samples every second canvas unit both ways, ends included, so the result is a number of
    // samples: a rect 10 wide and 20 high gives 6 * 11 = 66. The tests' thresholds are in these
    // samples, and another step would change what they mean.
    for (float x = r.min.x; x <= r.max.x; x += 2)
      for (float y = r.min.y; y <= r.max.y; y += 2) {
        // Each channel must match by itself; the default 0.08 is about 20 of 255 levels.
        const Color p = AtCanvas({x, y});
        n += std::fabs(p.r - c.r) < tolerance && std::fabs(p.g - c.g) < tolerance &&
             std::fabs(p.b - c.b) < tolerance;
      }
    return n;
  }
};

// Where the screens put their widgets, from the same builders on a bare runtime.
class Layout {
 public:
  Layout() {
    Runtime::BuildScope scope(rt_);
    canvas_ = &rt_.CreateObject("canvas");
    canvas_->AddComponent<Canvas>();
  }
  UiRect Of(GameObject& screen, const std::string& name) {
    GameObject* o = screen.FindChild(name);
    // A missing name fails the test without stopping it; the empty rect returned below lets the
    // remaining checks run without following a null pointer.
    EXPECT_NE(o, nullptr) << name;
    return o ? ComputeRect(*o) : UiRect{};
  }
  GameObject& Dialog() { return gamesvc::BuildSignInDialog(*canvas_, "Player", {}, {}); }
  GameObject& Leaderboard() {
    GameObject& s = gamesvc::BuildLeaderboardScreen(*canvas_, [] {});
    // The entry's words and number do not matter: only widget positions are read from here, while
    // the picture shows what the game has in its store.
    gamesvc::FillLeaderboard(s, {{1, "Someone", 10, true}}, "");
    return s;
  }
  GameObject& Achievements() {
    GameObject& s = gamesvc::BuildAchievementsScreen(*canvas_, [] {});
    // Five rows, because the test looks up states and titles 0 to 4.
    std::vector<AchievementState> rows(5);
    gamesvc::FillAchievements(s, rows, "");
    return s;
  }

 private:
  Runtime rt_;
  GameObject* canvas_ = nullptr;
};

UiRect Inset(const UiRect& r, float by) { return {r.min + Vec2{by, by}, r.max - Vec2{by, by}}; }
// A strip 10 units wide just inside the left side, where a button's or row's fill is looked for: a
// rect from x = 100 to 300 is sampled from 104 to 114. Count takes 6 columns of it, so "more than
// 10" needs matches on at least two sampled lines.
UiRect LeftEdge(const UiRect& r) {
  return {{r.min.x + 4, r.min.y + 6}, {r.min.x + 14, r.max.y - 6}};
}

// Each test gets its own folder and Layout. Play runs the game headless to fill a store, Take runs
// it again in a window on that same store and loads the picture, and the test counts colours where
// Layout puts the widgets. Play has to come first when the picture depends on saved progress.
class GameServicesScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      PS_SKIP_UNLESS_CI("xvfb-run is not installed (apt-get install xvfb)");
    dir_ = fs::temp_directory_path() /
           ("parkshift-gs-shot-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // gtest calls TearDown even when SetUp has skipped the test, and then `dir_` is still empty.
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // The drive is timed to the frame: no ad may stop the game on the way.
  static std::string NoAds() { return PARKSHIFT_SOURCE_DIR "/content/ads/never_fills.json"; }
  std::string Prefs() const { return (dir_ / "prefs.sqlite3").string(); }
  std::string Script(const std::string& text) const {
    // Counts through the whole process, so the scripts of Play and Take within one test get
    // different names. The temporary stream closes at the end of its statement, so the text is
    // written out before the game is given the path.
    static int n = 0;
    const std::string path = (dir_ / ("run" + std::to_string(++n) + ".script")).string();
    std::ofstream(path) << text;
    return path;
  }
  // A headless run that leaves the store as a player's would.
  void Play(const std::string& script) {
    const std::string cmd = kNoStudio +
                            "'" PARKSHIFT_BINARY_DIR "/app/parkshift' --headless --prefs '" +
                            Prefs() + "' --player-name 'Shot Taker' --ad-profile '" + NoAds() +
                            "' --script '" + Script(script) + "' >/dev/null 2>&1 </dev/null";
    // ASSERT_EQ returns from the function it stands in, so Play has to stay void.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  Shot Take(const std::string& script, double at) {
    const std::string png = (dir_ / "shot.png").string();
    const std::string game = "'" PARKSHIFT_BINARY_DIR "/app/parkshift' --prefs '" + Prefs() +
                             "' --player-name 'Shot Taker' --ad-profile '" + NoAds() +
                             "' --screenshot '" + png + "' --at " + std::to_string(at) +
                             " --script '" + Script(script) + "' >'" + (dir_ / "out.txt").string() +
                             "' 2>&1 </dev/null";
    int status = 0;
    // Exit status 3 is what the game gives when its window cannot open, so only that is tried
    // again, on another display; any other result ends the loop. Process 1234 would try displays
    // 9638, 19611, 29584 and 39557.
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int display = 1000 + static_cast<int>((getpid() * 7 + attempt * 9973L) % 60000);
      // Both settings stand before the command, so the shell passes them to xvfb-run and on to the
      // game. In an address-sanitizer build a leak report at exit would make the status nonzero
      // and fail the check below, hence detect_leaks=0.
      const std::string cmd = kNoStudio + "ASAN_OPTIONS=detect_leaks=0 xvfb-run -n " +
                              std::to_string(display) + " -s '-screen 0 1280x720x24' " + game;
      status = std::system(cmd.c_str());
      if (!(WIFEXITED(status) && WEXITSTATUS(status) == 3)) break;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &s.width, &s.height, &channels, 3);
    if (!data) {
      ADD_FAILURE() << "no picture";
      return s;
    }
    // The 3 given to stbi_load forces three bytes per pixel whatever the file holds, so 1280x720
    // comes to 2,764,800 bytes.
    s.rgb.assign(data, data + static_cast<std::size_t>(s.width) * s.height * 3);
    stbi_image_free(data);
    return s;
  }

  fs::path dir_;
  Layout layout;
};

// Signed in, a level parked (the score and achievement 1), back in the menu.
const std::string kSignInAndPark = std::string(ps::testing::kSignInAndPark) + "at 38 quit\n";

TEST_F(GameServicesScreenshot, TheSignInDialogOffersConfirmAndCancelOverTheDimmedPage) {
  Shot s = Take("at 4.5 click continueBtn\nat 5 click signInBtn\n", 6.5);
  ASSERT_EQ(s.width, 1280);
  GameObject& d = layout.Dialog();
  EXPECT_GT(s.Count(LeftEdge(layout.Of(d, "gsSignInConfirm")), Color::Hex(0x2fa84f)), 10);
  EXPECT_GT(s.Count(LeftEdge(layout.Of(d, "gsSignInCancel")), Color::Hex(0xd64545)), 10);
  // The player's name in white, large, in the middle of the panel.
  EXPECT_GT(s.Count(layout.Of(d, "gsPlayerName"), Color::White(), 0.15f), 40);
  // The page's own buttons lie dimmed behind: nothing as bright as the
  // sign-in page's green button shows beside the panel.
  const UiRect left{{20, 100}, {250, 600}};
  EXPECT_EQ(s.Count(left, Color::Hex(0x2fa84f)), 0);
}

TEST_F(GameServicesScreenshot, TheLeaderboardShowsTheScoreJustMadeOnTheHighlightedRow) {
  Play(kSignInAndPark);
  Shot s = Take("at 5 click settings_Menu\nat 6 click leaderboardBtn\n", 6.5);
  ASSERT_EQ(s.width, 1280);
  GameObject& board = layout.Leaderboard();
  const UiRect row = layout.Of(board, "gsScoreRow1");
  EXPECT_GT(s.Count(LeftEdge(row), Color::Hex(0x8a6d1f)), 10) << "the player's row stands out";
  EXPECT_GT(s.Count(layout.Of(board, "gsScoreValue1"), Color::White(), 0.15f), 20)
      << "the score is written";
  EXPECT_GT(s.Count(layout.Of(board, "gsScoreName1"), Color::White(), 0.15f), 40);
  // The tolerance is narrowed to 0.02, about 5 of 255 levels, so that only this very fill counts
  // as a second row.
  EXPECT_EQ(s.Count(LeftEdge(layout.Of(board, "gsScoreRow2")), Color::Hex(0x2f4055), 0.02f), 0)
      << "one score, one row";
  EXPECT_GT(s.Count(Inset(layout.Of(board, "gsLeaderboardClose"), 8), Color::Hex(0xd64545)), 10);
}

TEST_F(GameServicesScreenshot, TheAchievementsShowTheUnlockedOneInGreenAndTheRestLocked) {
  Play(kSignInAndPark);
  Shot s = Take("at 5 click settings_Menu\nat 6 click achievementsBtn\n", 6.5);
  ASSERT_EQ(s.width, 1280);
  GameObject& list = layout.Achievements();
  const Color green = Color::Hex(0x6fdc8c), grey = Color::Hex(0x9aa7b5);
  for (int i = 0; i < 5; ++i) {
    const UiRect state = layout.Of(list, "gsAchievementState" + std::to_string(i));
    const bool unlocked = i == 1;  // level 1 parked
    // Comparing with `unlocked` checks both directions: row 1 needs more than 15 green samples and
    // at most 15 grey ones, the other rows the reverse.
    EXPECT_EQ(s.Count(state, green, 0.12f) > 15, unlocked) << i;
    EXPECT_EQ(s.Count(state, grey, 0.12f) > 15, !unlocked) << i;
    EXPECT_GT(
        s.Count(layout.Of(list, "gsAchievementTitle" + std::to_string(i)), Color::White(), 0.15f),
        30)
        << "title " << i;
  }
}

}  // namespace
}  // namespace ps
