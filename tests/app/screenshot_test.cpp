// The real executable in its window under Xvfb (Mesa's software GL),
// checked by its screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "core/camera.h"
#include "core/input.h"
#include "core/random.h"
#include "core/ui.h"
#include "core/vehicle.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "platform/adpages/ad_pages.h"
#include "services/j_notification.h"
#include "tests/support/skip_unless_ci.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Color At(int x, int y) const {  // y from the top, as in the file
    // Off the picture (or no picture: the shot failed and said so) is black,
    // so a probe fails instead of reading past the pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 1};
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
      PS_SKIP_UNLESS_CI(
          "xvfb-run is not installed (apt-get install xvfb); the window is not tested");
    dir_ = fs::temp_directory_path() /
           ("parkshift-shot-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the game in a 1280x720 virtual screen and reads its screenshot.
  // `env` goes before the command (VAR=value ...).
  Picture Shoot(const std::string& args, double at, const std::string& script = "",
                const std::string& env = "") {
    const std::string png = (dir_ / "shot.png").string();
    // Under the sanitizers the GL driver's own leaks at exit are not ours.
    std::string game = "'" PARKSHIFT_BINARY_DIR "/app/parkshift' --prefs '" +
                       (dir_ / "prefs.sqlite3").string() + "' --screenshot '" + png + "' --at " +
                       std::to_string(at) + " " + args;
    if (!script.empty()) {
      std::ofstream((dir_ / "run.script").string()) << script;
      game += " --script '" + (dir_ / "run.script").string() + "'";
    }
    game += " >'" + (dir_ / "out.txt").string() + "' 2>&1 </dev/null";
    // Each run has a display number of its own, from the test's process:
    // xvfb-run -a picks a free one by looking, and tests started together
    // pick the same one, then fail together and retry in step. A number
    // taken already (a stale server) fails to start and the next is tried.
    int status = 0;
    std::string output, cmd;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int display = 1000 + static_cast<int>((getpid() + attempt * 9973L) % 60000);
      cmd = env + " ASAN_OPTIONS=detect_leaks=0 xvfb-run -n " + std::to_string(display) +
            " -s '-screen 0 1280x720x24' " + game;
      status = std::system(cmd.c_str());
      std::ifstream log((dir_ / "out.txt").string());
      output.assign(std::istreambuf_iterator<char>(log), {});
      const bool noDisplay = WIFEXITED(status) && WEXITSTATUS(status) == 3;
      if (!noDisplay && output.find("Xvfb failed to start") == std::string::npos) break;
    }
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

// Clicks at set times, given to the windowed run as its script and replayed
// headless to find where widgets end up.
struct Clicks {
  std::vector<std::pair<float, std::string>> at;
  std::string Script() const {
    std::string s;
    for (const auto& [t, name] : at) s += "at " + std::to_string(t) + " click " + name + "\n";
    return s;
  }
};

// A headless run of the scene a windowed run shows, to find where widgets end up.
class Twin {
 public:
  UiRect Rect(const std::string& name) {
    GameObject* o = game_.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? ComputeRect(*o) : UiRect{};
  }
  bool Active(const std::string& name) { return game_.IsActive(name); }
  GameObject* Object(const std::string& name) { return game_.Find(name); }
  // The share a filled image shows.
  float Fill(const std::string& name) {
    GameObject* o = game_.Find(name);
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    EXPECT_NE(image, nullptr) << name;
    return image ? image->fillAmount : 0;
  }
  // Where the object would be, shown or not.
  UiRect RectOfAny(const std::string& name) {
    auto all = game_.rt().FindAll(name);
    EXPECT_FALSE(all.empty()) << name;
    return all.empty() ? UiRect{} : ComputeRect(*all.front());
  }
  // The rects of what is drawn on `name`: its shown descendants with a
  // picture or text.
  std::vector<UiRect> DrawnOn(const std::string& name) {
    std::vector<UiRect> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
      for (const GameObject* c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        auto drawn = [&](auto* g) { return g && g->enabled(); };
        if (drawn(c->GetComponent<Image>()) || drawn(c->GetComponent<RawImage>()) ||
            drawn(c->GetComponent<Text>()))
          out.push_back(ComputeRect(*c));
        walk(*c);
      }
    };
    if (GameObject* o = game_.Find(name)) walk(*o);
    return out;
  }
  const SkyMaterial& sky() { return game_.rt().renderSettings().skybox; }
  double gameTime() { return game_.rt().clock().time; }
  // A key tap, down for one frame, as a script's "key" plays it.
  void Key(ps::Key key) { game_.Key(key); }
  void RunFor(float seconds) { game_.Run(seconds); }

 protected:
  testing::TestGame game_;
};

// The headless twin of a scripted windowed run, stopped at `seconds`;
// `level` is stored first, as --level does.
class Replay : public Twin {
 public:
  // `vehicle` (family, number) is stored first, as --family and --vehicle do.
  Replay(const std::string& scene, const Clicks& clicks, float seconds, int level = 0,
         std::pair<int, int> vehicle = {0, 0}) {
    if (level) GameData::SetLevel(level);
    if (vehicle.first) GameData::SetCarMode(vehicle.first);
    if (vehicle.second) GameData::SetVehicleNo(vehicle.second);
    game_.Load(scene);
    float now = 0;
    for (const auto& [t, name] : clicks.at) {
      game_.Run(t - now);
      game_.Click(name);
      now = t;
    }
    game_.Run(seconds - now);
  }
};

// Level 1 played headless through its on-screen controls, as a player
// would: throttle and boost down the straight, braking to a stop in the bay
// ahead, then P. What it pressed, and on which frame, becomes the windowed
// run's script; the frames are the same there, so the picture shows what
// this run reached. Driven, not a fixed script, so a change to the
// vehicle's tuning does not leave it short of the bay.
class ParkingRun : public Twin {
 public:
  enum class Drive {
    kPark,
    kCrash,  // throttle and boost held past the bay, off the end of the ground
    kStay,   // D and nothing more: the countdown runs out
  };
  explicit ParkingRun(Drive drive = Drive::kPark) {
    random::Seed(1);          // the executable's default --seed
    GameData::startTime = 0;  // as the executable starts; an earlier run here may have moved it
    GameData::SetLevel(1);
    game_.Load("InGame");
    game_.Frame();
    if (!GameManager::instance) {
      ADD_FAILURE() << "level 1 did not start";
      return;
    }
    Act("click", "gearD");
    if (drive == Drive::kStay) return;
    if (drive == Drive::kCrash) {
      Hold("gasButton", true);
      Hold("NOSButton", true);
      return;
    }
    GameObject& player = *GameManager::instance->player;
    const VehicleController& car = *player.GetComponent<VehicleController>();
    // The bay lies straight ahead; the speed plan counts on braking at 5 m/s².
    constexpr float kBayZ = 40, kBraking = 5;
    for (int frame = 0; frame < 20 * 60; ++frame) {
      const float left = kBayZ - player.transform().position().z, v = car.forwardSpeed();
      if (left < 0.05f && v < 0.3f) break;
      const float wanted = left < 0.05f ? 0 : std::sqrt(2 * kBraking * left);
      Hold("gasButton", v < wanted - 0.3f);
      Hold("NOSButton", v < wanted - 0.3f);
      Hold("brakeButton", v > wanted + 0.3f);
      game_.Frame();
    }
    // Let go before P: the brake held at a standstill backs the vehicle out.
    Hold("gasButton", false);
    Hold("NOSButton", false);
    Hold("brakeButton", false);
    game_.RunUntil([&] { return std::abs(car.forwardSpeed()) < 0.02f; }, 3);
    Act("click", "gearP");
  }
  bool RunUntil(const std::function<bool()>& done, float limit) {
    return game_.RunUntil(done, limit) >= 0;
  }
  GameObject* Find(const std::string& name) { return game_.Find(name); }
  void Click(const std::string& name) { Act("click", name); }
  // The named panel's root open and at full size.
  bool Open(const std::string& name) {
    GameObject* o = game_.Find(name);
    return o && Active(name) && o->transform().localScale().x > 0.999f;
  }
  // Shrunk away to nothing (or never shown).
  bool Gone(const std::string& name) {
    GameObject* o = game_.Find(name);
    return o && o->transform().localScale().x < 0.001f;
  }
  void Run(float seconds) { game_.Run(seconds); }
  const std::string& script() const { return script_; }
  // The --at that shoots the frame this run stands after.
  double ShotTime() { return (static_cast<double>(frames()) - 0.5) / 60; }

 private:
  std::uint64_t frames() { return game_.rt().clock().frameCount; }
  // Played between frames, as the script plays it before the next one.
  void Act(const std::string& verb, const std::string& name) {
    script_ += "at " + std::to_string((static_cast<double>(frames()) + 0.5) / 60) + " " + verb +
               " " + name + "\n";
    if (verb == "click") {
      game_.Click(name);
      return;
    }
    GameObject* o = game_.Find(name);
    ASSERT_NE(o, nullptr) << name;
    std::vector<Component*> live;  // a handler may add or remove components
    for (auto& c : o->components()) live.push_back(c.get());
    for (Component* c : live) verb == "press" ? c->OnPointerDown() : c->OnPointerUp();
  }
  void Hold(const std::string& name, bool down) {
    if (held_[name] != down) Act(down ? "press" : "release", name);
    held_[name] = down;
  }

  std::string script_;
  std::map<std::string, bool> held_;
};

// A point of `r` by shares of its size from its lower-left corner.
Vec2 In(const UiRect& r, float sx, float sy) {
  return {r.min.x + r.size().x * sx, r.min.y + r.size().y * sy};
}

bool Green(Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
bool Red(Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
bool Blue(Color c) { return c.b > c.r + 0.2f; }
bool Gold(Color c) { return c.r > c.b + 0.3f && c.g > c.b + 0.2f; }
bool White(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

Color Scaled(Color c, float by) { return {c.r * by, c.g * by, c.b * by, 1}; }

// White text somewhere along the middle row of `r`.
bool WhiteAcross(const Picture& p, const UiRect& r) {
  for (float x = 0.02f; x < 1; x += 0.005f)
    if (White(p.AtCanvas(In(r, x, 0.5f)))) return true;
  return false;
}

// The dark blue-grey of the loading pages and the lucky boxes' page.
constexpr Color kPageColor = Color::Hex(0x16202b);

// A loading page over everything: its own colour in every corner (nothing
// behind shows), its title and tip white.
void ExpectLoadingPage(const Picture& p, Twin& run) {
  for (Vec2 c : {Vec2{10, 10}, Vec2{1270, 10}, Vec2{10, 710}, Vec2{1270, 710}})
    EXPECT_LT(Distance(p.AtCanvas(c), kPageColor), 0.02f)
        << c.x << "," << c.y << " " << Hex(p.AtCanvas(c));
  EXPECT_TRUE(WhiteAcross(p, run.Rect("loadingTitle"))) << "no title";
  EXPECT_TRUE(WhiteAcross(p, run.Rect("loadingMsg"))) << "no tip";
}

// A panel box `name` as built: "<name>Title" and "<name>Msg" white across
// their rects, "<name>Header" lighter than "<name>Box" (probed `boxShare`
// of its height up, clear of its buttons).
void ExpectPanelBox(const Picture& p, Twin& run, const std::string& name, float boxShare) {
  EXPECT_TRUE(WhiteAcross(p, run.Rect(name + "Title"))) << name << ": no title";
  EXPECT_TRUE(WhiteAcross(p, run.Rect(name + "Msg"))) << name << ": no message";
  Color header = p.AtCanvas(In(run.Rect(name + "Header"), 0.05f, 0.5f));
  Color box = p.AtCanvas(In(run.Rect(name + "Box"), 0.05f, boxShare));
  EXPECT_GT(Luma(header), Luma(box) + 0.05f) << name << " " << Hex(header) << " " << Hex(box);
}

// The panels' boxes, drawn opaque.
constexpr Color kBoxColor = Color::Hex(0x263445);

// Nothing behind the box `name` shows through it: every pixel of it inside
// `behind` (where a button, the car or the ring lies under it), clear of its
// rounded corners and of what is drawn on it, is the box's own colour to
// within a step of 8-bit rounding. Seen-through at even 4 %, a caption or
// the sky behind moves it by two steps or more.
void ExpectOpaqueOver(const Picture& p, Twin& run, const std::string& name, const UiRect& behind) {
  UiRect box = run.Rect(name);
  const float corner = 22;  // the box's radius and a little
  box.min = box.min + Vec2{corner, corner};
  box.max = box.max - Vec2{corner, corner};
  const std::vector<UiRect> drawn = run.DrawnOn(name);
  int probed = 0, seen = 0;
  std::string first;
  for (float y = std::max(box.min.y, behind.min.y); y < std::min(box.max.y, behind.max.y); ++y)
    for (float x = std::max(box.min.x, behind.min.x); x < std::min(box.max.x, behind.max.x); ++x) {
      const Vec2 at{x + 0.5f, y + 0.5f};
      // Text's ink may run a little past its rect.
      const bool covered = std::any_of(drawn.begin(), drawn.end(), [&](const UiRect& r) {
        return at.x > r.min.x - 6 && at.x < r.max.x + 6 && at.y > r.min.y - 6 && at.y < r.max.y + 6;
      });
      if (covered) continue;
      ++probed;
      const Color c = p.AtCanvas(at);
      const float step = std::max({std::abs(c.r - kBoxColor.r), std::abs(c.g - kBoxColor.g),
                                   std::abs(c.b - kBoxColor.b)}) *
                         255;
      if (step > 1.01f && seen++ == 0)
        first = std::to_string(static_cast<int>(at.x)) + "," +
                std::to_string(static_cast<int>(at.y)) + " " + Hex(c);
    }
  EXPECT_GT(probed, 400) << name << ": too little of the box over what lies behind";
  EXPECT_EQ(seen, 0) << name << ": " << seen << " of " << probed
                     << " pixels show what is behind, first at " << first << " (box "
                     << Hex(kBoxColor) << ")";
}

// Each button's face, probed left of its caption, passes its colour test.
struct Face {
  const char* name;
  bool (*looks)(Color);
};
void ExpectFaces(const Picture& p, Twin& run, std::initializer_list<Face> faces) {
  for (const Face& f : faces) {
    Color c = p.AtCanvas(In(run.Rect(f.name), 0.08f, 0.5f));
    EXPECT_TRUE(f.looks(c)) << f.name << " " << Hex(c);
  }
}

// The level's sky at canvas point `at`, dimmed to `share` by the backdrops over it.
void ExpectSkyDimmed(const Picture& p, const SkyMaterial& sky, Vec2 at, float share) {
  Color dimmed = p.AtCanvas(at);
  EXPECT_LT(DistanceToBlend(dimmed, Scaled(sky.horizon, share), Scaled(sky.top, share)), 0.03f)
      << Hex(dimmed) << " " << Hex(sky.horizon) << " " << Hex(sky.top);
}

void ExpectPicture(const Picture& p) {
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(p.DistinctColours(), 300u) << "the picture looks blank";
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
  // The car on its turntable turns beside PLAY, not behind it: its red paint
  // right of the button, about its height.
  int red = 0;
  for (float x = play.max.x + 10; x < 1270; x += 4)
    for (float y = play.min.y - 60; y < play.max.y + 60; y += 4) {
      Color c = p.AtCanvas({x, y});
      red += c.r > c.g + 0.2f && c.r > c.b + 0.2f;
    }
  EXPECT_GT(red, 300) << "no car beside the play button";
}

TEST_F(ScreenshotTest, LevelShowsSkyHudTimerControlsAndTheCar) {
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

  // The coin counter's coin, gold like the menu's.
  Color coin = p.AtCanvas(ComputeRect(*game.Find("coinIcon")).center());
  EXPECT_TRUE(Gold(coin)) << "coin icon " << Hex(coin);
  EXPECT_TRUE(WhiteAcross(p, ComputeRect(*game.Find("coinsText")))) << "no coin count";

  // The driving controls came back with the HUD: the pedals beside their
  // captions, the lever's light knob over its dark slot, the arrows' white
  // captions on their dark faces.
  Color gas = p.AtCanvas(In(ComputeRect(*game.Find("gasButton")), 0.1f, 0.5f));
  Color brake = p.AtCanvas(In(ComputeRect(*game.Find("brakeButton")), 0.1f, 0.5f));
  EXPECT_TRUE(Green(gas)) << "gas pedal " << Hex(gas);
  EXPECT_TRUE(Red(brake)) << "brake pedal " << Hex(brake);
  Color knob = p.AtCanvas(ComputeRect(*game.Find("gearObj")).center());
  Color slot = p.AtCanvas(In(ComputeRect(*game.Find("gearSlot")), 0.5f, 0.27f));
  EXPECT_GT(Luma(knob), 0.8f) << "gear knob " << Hex(knob);
  EXPECT_LT(Luma(slot), 0.12f) << "gear slot " << Hex(slot);
  for (const char* name : {"leftButton", "rightButton"}) {
    const UiRect r = ComputeRect(*game.Find(name));
    Color face = p.AtCanvas(In(r, 0.1f, 0.5f));
    EXPECT_LT(Luma(face), 0.25f) << name << " " << Hex(face);
    EXPECT_TRUE(WhiteAcross(p, r)) << name << " has no caption";
  }
}

// A shot is drawn over the frames before it; on the software renderer their
// depth buffer is not cleared in between. Driving, with the view moving
// over the sky and the ground, the picture must be the one drawn with the
// buffer cleared each frame, but for a few pixels where two faces lie
// within one step of the halved depth range.
TEST_F(ScreenshotTest, UnclearedDepthDrawsTheSamePictureWhileDriving) {
  const std::string args = "--scene InGame --level 1 --autoplay";
  const Picture cleared = Shoot(args, 3.5, "", "PARKSHIFT_CLEAR_DEPTH=1");
  const Picture carried = Shoot(args, 3.5);
  ASSERT_EQ(cleared.rgb.size(), carried.rgb.size());
  ASSERT_FALSE(cleared.rgb.empty());
  int differ = 0;
  for (std::size_t i = 0; i < cleared.rgb.size(); i += 3) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(cleared.rgb[i + c] - carried.rgb[i + c]));
    differ += d > 2;
  }
  EXPECT_LE(differ, 40) << "of " << cleared.rgb.size() / 3 << " pixels";
}

TEST_F(ScreenshotTest, SplashShowsTheTitleOnItsShadedBackdrop) {
  Picture p = Shoot("--scene Splash", 1.0);
  ExpectPicture(p);
  // The painted backdrop: dark blue-grey, lightest about the middle.
  Color middle = p.AtCanvas({360, 396}), corner = p.AtCanvas({20, 20});
  EXPECT_GT(middle.b, middle.r + 0.05f) << Hex(middle);
  EXPECT_GT(corner.b, corner.r) << Hex(corner);
  EXPECT_GT(Luma(middle), Luma(corner) + 0.03f) << Hex(middle) << " " << Hex(corner);
  EXPECT_TRUE(WhiteAcross(p, RectAfter("Splash", 1.0f, "splashTitle"))) << "no title";
}

// The first visit opens the daily reward over the menu; claiming it closes it.
const Clicks kToLevelList{{{1.0f, "playBtn_Menu"}, {2.0f, "claimButton1"}}};

TEST_F(ScreenshotTest, DailyRewardPopUpShowsPaintedCoins) {
  const Clicks clicks{{{1.0f, "playBtn_Menu"}}};
  Picture p = Shoot("--scene Menu", 1.8, clicks.Script());
  ExpectPicture(p);
  Replay run("Menu", clicks, 1.8f);
  ASSERT_TRUE(run.Active("dailyRewardPanel"));
  for (const std::string day : {"1", "4"}) {
    const UiRect coin = run.Rect("coinImage" + day);
    ASSERT_GT(coin.size().x, 30) << day;
    // The painted coin has a darker rim round a bright face: a flat disc would not.
    Color face = p.AtCanvas(In(coin, 0.68f, 0.5f));
    Color rim = p.AtCanvas(In(coin, 0.94f, 0.5f));
    EXPECT_TRUE(Gold(face)) << "day " << day << " face " << Hex(face);
    EXPECT_TRUE(Gold(rim)) << "day " << day << " rim " << Hex(rim);
    EXPECT_LT(Luma(rim), Luma(face) - 0.1f) << "day " << day << ": no rim";
    // Outside the disc, in the rect's corner, is the tile, not the coin.
    EXPECT_FALSE(Gold(p.AtCanvas(In(coin, 0.04f, 0.04f)))) << "day " << day << ": square coin";
  }
  // The tile to claim carries a green CLAIM plate with its white caption; the others none.
  const UiRect plate = run.Rect("claimPlate1");
  EXPECT_TRUE(Green(p.AtCanvas(In(plate, 0.06f, 0.5f)))) << Hex(p.AtCanvas(In(plate, 0.06f, 0.5f)));
  EXPECT_TRUE(WhiteAcross(p, plate)) << "no caption on the claim plate";
  const UiRect tile1 = run.Rect("claimButton1"), tile2 = run.Rect("claimButton2");
  const Vec2 under2 = In(plate, 0.06f, 0.5f) + Vec2{tile2.min.x - tile1.min.x, 0};
  EXPECT_FALSE(Green(p.AtCanvas(under2))) << "day 2 has a plate: " << Hex(p.AtCanvas(under2));
}

// The daily reward opens by itself over the main screen, the PLAY button
// and the car behind its box; the exit page (the back key) likewise once
// the reward is claimed, and the settings box over the car and the sky.
// None of it shows through a box, and the screen around it is dimmed.
TEST_F(ScreenshotTest, MenuPanelsAreOpaqueOverADimmedScreen) {
  struct Case {
    const char* what;
    Clicks clicks;
    std::string key;  // a key tap script line after the clicks, as "at T key K"
    float at;
    const char* open;  // the panel's root, at full size
    const char* box;
    const char* behind;  // what lies under the box; "" for the box's whole rect
  };
  const Case cases[] = {
      {"daily reward", {}, "", 1.6f, "dailyRewardPanel", "dailyRewardBox", "playBtn_Menu"},
      {"exit page",
       {{{1.5f, "claimButton1"}}},
       "at 2.5 key Escape\n",
       3.5f,
       "exitPage",
       "exitBox",
       "playBtn_Menu"},
      {"settings",
       {{{1.5f, "claimButton1"}, {2.5f, "settings_Menu"}}},
       "",
       3.5f,
       "settingPanel",
       "settingsBox",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replay run("Menu", c.clicks, c.key.empty() ? c.at : 2.5f);
    if (!c.key.empty()) {
      run.Key(Key::kEscape);
      run.RunFor(c.at - 2.5f - 1.0f / 60);
    }
    ASSERT_TRUE(run.Active(c.open));
    ASSERT_GT(run.RectOfAny(c.open).size().x, 1279) << "not at full size";
    if (*c.behind) {
      ASSERT_TRUE(run.Active(c.behind));
    }
    Picture p = Shoot("--scene Menu", c.at, c.clicks.Script() + c.key);
    ExpectPicture(p);
    ExpectOpaqueOver(p, run, c.box, *c.behind ? run.Rect(c.behind) : run.Rect(c.box));
    // Above the box the sky shows through the backdrop at 40 %.
    ExpectSkyDimmed(p, run.sky(), {640, 690}, 0.4f);
  }
}

TEST_F(ScreenshotTest, LevelListShowsPadlocksOnLockedLevels) {
  Picture p = Shoot("--scene Menu", 4.0, kToLevelList.Script());
  ExpectPicture(p);
  Replay run("Menu", kToLevelList, 4.0f);
  ASSERT_FALSE(run.Active("lockObj1"));
  ASSERT_TRUE(run.Active("lockObj2"));
  // Level 1 is open: its green PLAY plate.
  const UiRect play = run.Rect("unlockObj1");
  EXPECT_TRUE(Green(p.AtCanvas(In(play, 0.08f, 0.5f)))) << Hex(p.AtCanvas(In(play, 0.08f, 0.5f)));
  // Level 2 is locked: the painted padlock on a dark cover, a gold body
  // with a dark keyhole under a darker gold shackle, the cover showing
  // through the shackle's loop.
  const UiRect lock = run.Rect("padlock2"), cover = run.Rect("lockObj2");
  Color body = p.AtCanvas(In(lock, 0.3f, 0.3f)), keyhole = p.AtCanvas(In(lock, 0.5f, 0.3f));
  Color shackle = p.AtCanvas(In(lock, 0.5f, 0.75f)), loop = p.AtCanvas(In(lock, 0.5f, 0.62f));
  EXPECT_TRUE(Gold(body)) << "body " << Hex(body);
  EXPECT_LT(Luma(keyhole), 0.3f) << "keyhole " << Hex(keyhole);
  EXPECT_TRUE(Gold(shackle)) << "shackle " << Hex(shackle);
  EXPECT_LT(Luma(shackle), Luma(body) - 0.05f) << Hex(shackle) << " " << Hex(body);
  EXPECT_FALSE(Gold(loop)) << "loop " << Hex(loop);
  EXPECT_LT(Luma(p.AtCanvas(In(cover, 0.1f, 0.5f))), 0.2f)
      << Hex(p.AtCanvas(In(cover, 0.1f, 0.5f)));
  // BEST and its number show dimmed under the cover, the padlock clear of them.
  for (const std::string name : {"bestCaption2", "levelBest2"}) {
    const UiRect r = run.Rect(name);
    bool gold = false, caption = false;
    for (float x = 0.02f; x < 1; x += 0.01f) {
      Color c = p.AtCanvas(In(r, x, 0.5f));
      gold |= Gold(c);
      caption |= Luma(c) > 0.3f;
    }
    EXPECT_FALSE(gold) << "the padlock covers " << name;
    EXPECT_TRUE(caption) << name << " does not show";
  }
}

TEST_F(ScreenshotTest, ShowroomShowsThePlayButtonAndItsArrows) {
  Clicks clicks = kToLevelList;
  clicks.at.push_back({3.5f, "LevelButton1"});
  Picture p = Shoot("--scene Menu", 5.5, clicks.Script());
  ExpectPicture(p);
  Replay run("Menu", clicks, 5.5f);
  ASSERT_TRUE(run.Active("playBtn_Player"));
  const UiRect play = run.Rect("playBtn_Player");
  ASSERT_GT(play.size().x, 100);
  for (float share : {0.08f, 0.92f}) {
    Color c = p.AtCanvas(In(play, share, 0.5f));
    EXPECT_TRUE(Green(c)) << "play button not green: " << Hex(c);
  }
  // The arrows either side: a dark face round a white caption.
  for (const std::string name : {"nextPlayerBtn", "prePlayerBtn"}) {
    const UiRect r = run.Rect(name);
    Color face = p.AtCanvas(In(r, 0.5f, 0.12f));
    EXPECT_LT(Luma(face), 0.25f) << name << " " << Hex(face);
    bool caption = false;
    for (float dx = -0.2f; dx <= 0.2f; dx += 0.02f)
      caption |= White(p.AtCanvas(In(r, 0.5f + dx, 0.5f)));
    EXPECT_TRUE(caption) << name << " has no caption";
  }
}

// PLAY in the showroom: the menu's own loading page covers everything with
// its title and a tip until the level takes over.
TEST_F(ScreenshotTest, MenuLoadingPageShowsItsTitleAndTip) {
  Clicks clicks = kToLevelList;
  clicks.at.push_back({3.5f, "LevelButton1"});
  clicks.at.push_back({5.5f, "playBtn_Player"});
  Replay run("Menu", clicks, 5.8f);
  ASSERT_TRUE(run.Active("loadingPage")) << "no loading page";
  Picture p = Shoot("--scene Menu", 5.8, clicks.Script());
  ExpectPicture(p);
  ExpectLoadingPage(p, run);
}

TEST_F(ScreenshotTest, SettingsSwitchesShowTheirIcons) {
  // Music switched off: the on and off looks side by side.
  Clicks clicks{{{1.5f, "claimButton1"}, {2.5f, "settings_Menu"}, {3.5f, "musicSwitch"}}};
  Picture p = Shoot("--scene Menu", 4.5, clicks.Script());
  ExpectPicture(p);
  Replay run("Menu", clicks, 4.5f);
  for (const std::string name : {"soundSwitch", "musicSwitch"}) {
    const UiRect r = run.Rect(name);
    // A white glyph in the middle, the blue face at the edge.
    int white = 0;
    for (float x = 0.3f; x <= 0.7f; x += 0.02f)
      for (float y = 0.3f; y <= 0.7f; y += 0.05f) white += White(p.AtCanvas(In(r, x, y)));
    EXPECT_GT(white, 8) << name << " shows no icon";
    Color face = p.AtCanvas(In(r, 0.06f, 0.5f));
    EXPECT_GT(face.b, face.r + 0.2f) << name << " " << Hex(face);
  }
}

// Paused half a second into level 1; home from there leads to the loading page.
const Clicks kToPause{{{0.5f, "pauseBtn"}}};
const Clicks kToLoading{{{0.5f, "pauseBtn"}, {0.8f, "homeBtn_Pause"}}};

TEST_F(ScreenshotTest, PausePanelDimsTheLevelBehindItsButtons) {
  Picture p = Shoot("--scene InGame --level 1", 1.0, kToPause.Script());
  ExpectPicture(p);
  Replay run("InGame", kToPause, 1.0f, 1);
  ASSERT_TRUE(run.Active("pausePanel"));
  ExpectFaces(p, run, {{"resumeBtn", Green}, {"retryBtn_Pause", Blue}, {"homeBtn_Pause", Red}});
  // The lighter header over the box.
  Color header = p.AtCanvas(In(run.Rect("pauseHeader"), 0.05f, 0.5f));
  Color box = p.AtCanvas(In(run.Rect("pauseBox"), 0.05f, 0.5f));
  EXPECT_GT(Luma(header), Luma(box) + 0.05f) << Hex(header) << " " << Hex(box);
  // Above the box the level's sky shows through the backdrop at 40 %.
  const SkyMaterial sky = run.sky();
  Color dimmed = p.AtCanvas({320, 640});
  EXPECT_LT(DistanceToBlend(dimmed, Scaled(sky.horizon, 0.4f), Scaled(sky.top, 0.4f)), 0.06f)
      << Hex(dimmed);
}

TEST_F(ScreenshotTest, LoadingPageCoversTheLevelWithItsTitleAndTip) {
  Picture p = Shoot("--scene InGame --level 1", 1.2, kToLoading.Script());
  ExpectPicture(p);
  Replay run("InGame", kToLoading, 1.2f, 1);
  ASSERT_TRUE(run.Active("loadingPanel"));
  ExpectLoadingPage(p, run);
}

TEST_F(ScreenshotTest, CompletionPanelShowsTheEarnedStarOverItsSlot) {
  ParkingRun run;
  ASSERT_TRUE(run.RunUntil([] { return GameManager::instance->isPageThere; }, 6))
      << "the drive did not complete level 1";
  // The first earned star pops once the counters are done; shot before the second.
  ASSERT_TRUE(run.RunUntil([&] { return run.Active("star1"); }, 8));
  run.Run(0.25f);
  ASSERT_FALSE(run.Active("star2"));
  Picture p = Shoot("--scene InGame --level 1", run.ShotTime(), run.script());
  ExpectPicture(p);

  // The earned star: gold in the middle, the box between its lower points
  // (a star, not a disc).
  const UiRect star = run.Rect("star1"), slot = run.Rect("starSlot2");
  Color face = p.AtCanvas(In(star, 0.5f, 0.5f)), notch = p.AtCanvas(In(star, 0.5f, 0.15f));
  EXPECT_TRUE(Gold(face)) << "star " << Hex(face);
  EXPECT_FALSE(Gold(notch)) << "star notch " << Hex(notch);
  // The next slot still empty: a dark star on the box.
  Color empty = p.AtCanvas(In(slot, 0.5f, 0.5f)), beside = p.AtCanvas(In(slot, 0.5f, 0.15f));
  EXPECT_FALSE(Gold(empty)) << "slot " << Hex(empty);
  EXPECT_LT(Luma(empty), Luma(beside) - 0.01f) << Hex(empty) << " " << Hex(beside);
  // The parking check's ring, centred under the box, is gone: no trace of it.
  EXPECT_FALSE(run.Active("parkingImage"));
  ExpectOpaqueOver(p, run, "levelCompletedBox", run.RectOfAny("parkingImage"));
  // Level 1 gives a fourth star for its pickup: four slots, the row centred.
  const UiRect last = run.Rect("starSlot4"), box = run.Rect("levelCompletedBox");
  Color fourth = p.AtCanvas(In(last, 0.5f, 0.5f)), below = p.AtCanvas(In(last, 0.5f, 0.15f));
  EXPECT_LT(Luma(fourth), Luma(below) - 0.01f) << Hex(fourth) << " " << Hex(below);
  EXPECT_NEAR((run.Rect("starSlot1").min.x + last.max.x) / 2, box.center().x, 0.5f);
}

// Level 1 parked, then NEXT once it shows. Level 2 was locked, so a NEXT
// within the first minute of play brings the lucky boxes.
TEST_F(ScreenshotTest, LuckyBoxesShowThreeWrappedBoxes) {
  ParkingRun run;
  ASSERT_TRUE(run.RunUntil([] { return GameManager::instance->isPageThere; }, 6))
      << "the drive did not complete level 1";
  ASSERT_TRUE(run.RunUntil([&] { return run.Active("nextLC"); }, 10)) << "no NEXT";
  ASSERT_LT(run.gameTime(), 50) << "too late for the lucky boxes";
  run.Click("nextLC");
  // Slid in from the right, the completion panel shrunk away behind it.
  ASSERT_TRUE(run.RunUntil(
      [&] {
        return run.Find("luckyPanel")->transform().localPosition().x < 0.5f &&
               run.Gone("LevelCompletedPanel");
      },
      3))
      << "no lucky panel";
  ASSERT_TRUE(run.Gone("minutesRewards")) << "the play bonus came instead";
  Picture p = Shoot("--scene InGame --level 1", run.ShotTime(), run.script());
  ExpectPicture(p);
  EXPECT_TRUE(WhiteAcross(p, run.Rect("titeLuckyPanel"))) << "no title";
  EXPECT_TRUE(WhiteAcross(p, run.Rect("bottomTextLuckyPanel"))) << "no line under the boxes";
  // The panel's own dark blue-grey over the level: opaque.
  for (Vec2 c : {Vec2{10, 10}, Vec2{1270, 710}})
    EXPECT_LT(Distance(p.AtCanvas(c), kPageColor), 0.01f)
        << c.x << "," << c.y << " " << Hex(p.AtCanvas(c));
  // Each box: a purple base under a lighter lid, a gold ribbon down the
  // middle; the page shows between the boxes.
  const Color base = Color::Hex(0x8e44ad), lid = Color::Hex(0xa55cc6);
  for (const std::string n : {"1", "2", "3"}) {
    Color b = p.AtCanvas(In(run.Rect("luckyBase" + n), 0.15f, 0.4f));
    Color l = p.AtCanvas(In(run.Rect("luckyLid" + n), 0.1f, 0.5f));
    Color ribbon = p.AtCanvas(In(run.Rect("luckyRibbon" + n), 0.5f, 0.3f));
    EXPECT_LT(Distance(b, base), 0.04f) << "box " << n << " base " << Hex(b);
    EXPECT_LT(Distance(l, lid), 0.04f) << "box " << n << " lid " << Hex(l);
    EXPECT_TRUE(Gold(ribbon)) << "box " << n << " ribbon " << Hex(ribbon);
  }
  const Vec2 between = (run.Rect("luckyBase1").center() + run.Rect("luckyBase2").center()) * 0.5f;
  EXPECT_LT(Distance(p.AtCanvas(between), kPageColor), 0.03f) << Hex(p.AtCanvas(between));
}

// Parked, then NEXT after a minute of play: the play bonus instead.
TEST_F(ScreenshotTest, MinutesRewardOffersClaimOrVideo) {
  ParkingRun run;
  ASSERT_TRUE(run.RunUntil([] { return GameManager::instance->isPageThere; }, 6))
      << "the drive did not complete level 1";
  ASSERT_TRUE(run.RunUntil([&] { return run.Active("nextLC") && run.gameTime() >= 60; }, 60));
  run.Click("nextLC");
  ASSERT_TRUE(run.RunUntil(
      [&] { return run.Open("minutesRewards") && run.Gone("LevelCompletedPanel"); }, 3))
      << "no minutes reward";
  Picture p = Shoot("--scene InGame --level 1", run.ShotTime(), run.script());
  ExpectPicture(p);
  ExpectPanelBox(p, run, "minutesRewards", 0.4f);
  ExpectFaces(p, run, {{"claimBtn_Minutes", Green}, {"xcoinsBtn_Minutes", Blue}});
  // Its backdrop over the completion's: the sky shows at 40 % of 40 %.
  ExpectSkyDimmed(p, run.sky(), {160, 680}, 0.16f);
}

// Full throttle past the bay and off the ground: the crash panel offers to
// go on from the save point.
TEST_F(ScreenshotTest, CrashPanelOffersAVideoOrNoThanks) {
  ParkingRun run(ParkingRun::Drive::kCrash);
  ASSERT_TRUE(run.RunUntil([&] { return run.Open("saveMeCrash"); }, 20)) << "no crash panel";
  Picture p = Shoot("--scene InGame --level 1", run.ShotTime(), run.script());
  ExpectPicture(p);
  ExpectPanelBox(p, run, "saveMeCrash", 0.2f);
  ExpectFaces(p, run, {{"watchSaveBtn", Blue}, {"closeSaveCrashBtn", Red}});
}

// NO THANKS on the crash panel: the level-failed panel, its RETRY shown a
// little after it opens.
TEST_F(ScreenshotTest, LevelFailedPanelOffersHomeAndRetry) {
  ParkingRun run(ParkingRun::Drive::kCrash);
  ASSERT_TRUE(run.RunUntil([&] { return run.Open("saveMeCrash"); }, 20)) << "no crash panel";
  run.Click("closeSaveCrashBtn");
  ASSERT_TRUE(run.RunUntil([&] { return run.Open("levelFailedObj") && run.Active("retryLF"); }, 5))
      << "no level-failed panel with its retry button";
  Picture p = Shoot("--scene InGame --level 1", run.ShotTime(), run.script());
  ExpectPicture(p);
  EXPECT_TRUE(WhiteAcross(p, run.Rect("levelFailedObjTitle"))) << "no title";
  EXPECT_TRUE(WhiteAcross(p, run.Rect("levelFailedObjMsg"))) << "no reason";
  ExpectFaces(p, run, {{"homeBtn_Fail", Blue}, {"retryLF", Green}});
}

// The countdown run out with the vehicle standing at the start: the save-me
// panel offers more time for coins or a video.
TEST_F(ScreenshotTest, TimeUpPanelOffersMoreTime) {
  ParkingRun run(ParkingRun::Drive::kStay);
  ASSERT_TRUE(run.RunUntil([&] { return run.Open("saveMePanel"); }, 190)) << "no time-up panel";
  Picture p = Shoot("--scene InGame --level 1", run.ShotTime(), run.script());
  ExpectPicture(p);
  ExpectPanelBox(p, run, "saveMePanel", 0.2f);
  struct Choice {
    const char* button;
    bool (*looks)(Color);
  };
  for (const Choice& c : {Choice{"coinsContinueBtn", Green}, Choice{"watchContinueBtn", Blue},
                          Choice{"watchCoinsBtn_SaveMe", Blue}, Choice{"closeSaveMeBtn", Red}}) {
    Color face = p.AtCanvas(In(run.Rect(c.button), 0.5f, 0.1f));  // under the caption
    EXPECT_TRUE(c.looks(face)) << c.button << " " << Hex(face);
  }
  // The HUD is gone and the level dimmed behind the panel: the sky at 40 %.
  ExpectSkyDimmed(p, run.sky(), {160, 690}, 0.4f);
}

// WHEEL: the arrows give way to a round wheel with a light mark at its top.
TEST_F(ScreenshotTest, WheelModeShowsARoundWheelInsteadOfTheArrows) {
  const Clicks kToWheel{{{0.5f, "steeringBtn"}}};
  Picture p = Shoot("--scene InGame --level 1", 1.0, kToWheel.Script());
  ExpectPicture(p);
  Replay run("InGame", kToWheel, 1.0f, 1);
  ASSERT_TRUE(run.Active("steeringWheel"));
  ASSERT_FALSE(run.Active("leftButton"));
  const UiRect wheel = run.Rect("steeringWheel");
  Color rim = p.AtCanvas(In(wheel, 0.5f, 0.12f));  // between the hub and the edge
  Color mark = p.AtCanvas(run.Rect("steeringWheelMark").center());
  Color corner = p.AtCanvas(In(wheel, 0.04f, 0.04f));  // outside the circle
  EXPECT_LT(Luma(rim), 0.25f) << "rim " << Hex(rim);
  EXPECT_GT(Luma(mark), 0.8f) << "mark " << Hex(mark);
  EXPECT_GT(Distance(corner, rim), 0.1f) << "a square, not a wheel: " << Hex(corner);
}

// --- The test networks' ad pages, put up by the script's `adpage`.

// Where a page's widget sits `seconds` after it went up (the pages are laid
// out the same over any scene).
UiRect AdPageRect(AdPageKind kind, float videoSeconds, float seconds, const std::string& name) {
  Runtime rt;
  auto pages = MakeAdPageHost(rt);
  pages->ShowFullScreen(kind, "debug", "debug", videoSeconds, {});
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Tick(1.0f / 60);
  GameObject* o = rt.Find(name);
  EXPECT_NE(o, nullptr) << name;
  return o ? ComputeRect(*o) : UiRect{};
}

bool Near(Color c, Color want, float by = 0.05f) { return Distance(c, want) < by; }

constexpr Color kAdBackdrop = Color::Hex(0x0d1117);
constexpr Color kAdBar = Color::Hex(0x202124);
constexpr Color kAdBadge = Color::Hex(0xfbbc04);

// What every full-screen page shows: its backdrop over the whole level (no
// sky in the corners), the bar with the yellow "Test Ad" badge, the
// creative in its colour either side of its title.
void ExpectAdPage(const Picture& p, AdPageKind kind, float videoSeconds, Color creative) {
  ExpectPicture(p);
  for (Vec2 c : {Vec2{10, 10}, Vec2{1270, 10}, Vec2{10, 300}, Vec2{1270, 300}})
    EXPECT_TRUE(Near(p.AtCanvas(c), kAdBackdrop)) << c.x << "," << c.y << " " << Hex(p.AtCanvas(c));
  EXPECT_TRUE(Near(p.AtCanvas({640, 714}), kAdBar)) << Hex(p.AtCanvas({640, 714}));
  const UiRect badge = AdPageRect(kind, videoSeconds, 0.1f, "adTestLabel");
  Color b = p.AtCanvas(In(badge, 0.04f, 0.5f));
  EXPECT_TRUE(Near(b, kAdBadge)) << "badge " << Hex(b);
  EXPECT_TRUE(WhiteAcross(p, AdPageRect(kind, videoSeconds, 0.1f, "adTitleTxt")));
  const UiRect area = AdPageRect(kind, videoSeconds, 0.1f, "adCreative");
  for (Vec2 at : {In(area, 0.05f, 0.5f), In(area, 0.95f, 0.5f), In(area, 0.5f, 0.1f)})
    EXPECT_TRUE(Near(p.AtCanvas(at), creative)) << "creative " << Hex(p.AtCanvas(at));
}

TEST_F(ScreenshotTest, InterstitialCardOffersCloseOnlyAfterItsWait) {
  const std::string script = "at 0.5 adpage interstitial\n";
  const UiRect close = AdPageRect(AdPageKind::kInterstitial, 0, 3, "adCloseBtn");
  Picture early = Shoot("--scene InGame --level 1", 1.5, script);
  ExpectAdPage(early, AdPageKind::kInterstitial, 0, Color::Hex(0x1a73e8));
  EXPECT_TRUE(Near(early.AtCanvas(In(close, 0.1f, 0.5f)), kAdBar)) << "no close control yet";
  Picture late = Shoot("--scene InGame --level 1", 3.5, script);
  ExpectAdPage(late, AdPageKind::kInterstitial, 0, Color::Hex(0x1a73e8));
  Color face = late.AtCanvas(In(close, 0.1f, 0.5f));
  EXPECT_GT(Luma(face), 0.85f) << "close control " << Hex(face);
  EXPECT_LT(Luma(late.AtCanvas(close.center())), 0.5f) << "its dark X";
}

TEST_F(ScreenshotTest, VideoPageCountsDownWithItsBar) {
  Picture p = Shoot("--scene InGame --level 1", 3, "at 0.5 adpage video 5\n");
  ExpectAdPage(p, AdPageKind::kInterstitialVideo, 5, Color::Hex(0x8e24aa));
  // Half played: the bar yellow on its left, the track grey on its right.
  const UiRect bar = AdPageRect(AdPageKind::kInterstitialVideo, 5, 2.5f, "adProgress");
  EXPECT_TRUE(Near(p.AtCanvas(In(bar, 0.3f, 0.5f)), kAdBadge))
      << Hex(p.AtCanvas(In(bar, 0.3f, 0.5f)));
  EXPECT_TRUE(Near(p.AtCanvas(In(bar, 0.7f, 0.5f)), Color::Hex(0x3c4043)))
      << Hex(p.AtCanvas(In(bar, 0.7f, 0.5f)));
  // "Video ends in 3" in light ink on the bar.
  bool ink = false;
  const UiRect count = AdPageRect(AdPageKind::kInterstitialVideo, 5, 2.5f, "adCountdownTxt");
  for (float x = 0.3f; x < 1; x += 0.004f) ink |= Luma(p.AtCanvas(In(count, x, 0.5f))) > 0.8f;
  EXPECT_TRUE(ink) << "no countdown";
}

TEST_F(ScreenshotTest, RewardedVideoOffersSkipDuringItsCountdown) {
  Picture p = Shoot("--scene InGame --level 1", 2.5, "at 0.5 adpage rewarded 10\n");
  ExpectAdPage(p, AdPageKind::kRewardedVideo, 10, Color::Hex(0x1e8e3e));
  const UiRect skip = AdPageRect(AdPageKind::kRewardedVideo, 10, 2, "adSkipBtn");
  Color face = p.AtCanvas(In(skip, 0.08f, 0.5f));
  EXPECT_TRUE(Near(face, Color::Hex(0x5f6368))) << "skip " << Hex(face);
  EXPECT_TRUE(WhiteAcross(p, skip)) << "its caption";
}

// The banner over a level: a white strip on the top edge with its badge,
// the pause button and the coin counter still in sight beside it.
TEST_F(ScreenshotTest, BannerStripsTheTopAndLeavesTheHudsCornersFree) {
  Picture p = Shoot("--scene InGame --level 1", 1.5, "at 0.5 adpage banner\n");
  ExpectPicture(p);
  Runtime rt;
  auto pages = MakeAdPageHost(rt);
  pages->ShowBanner("debug-banner", true);
  const UiRect strip = ComputeRect(*rt.Find("adBanner"));
  const UiRect badge = ComputeRect(*rt.Find("adTestLabel"));
  EXPECT_EQ(strip.max.y, 720);
  for (Vec2 at : {In(strip, 0.6f, 0.9f), In(strip, 0.98f, 0.5f), In(strip, 0.5f, 0.2f)})
    EXPECT_TRUE(Near(p.AtCanvas(at), Color::White())) << "strip " << Hex(p.AtCanvas(at));
  EXPECT_TRUE(Near(p.AtCanvas(In(badge, 0.04f, 0.5f)), kAdBadge));

  Replay run("InGame", {}, 1.5f, 1);
  for (const char* hud : {"pauseBtn", "coinIcon"}) {
    const UiRect r = run.Rect(hud);
    EXPECT_TRUE(r.max.x < strip.min.x || r.min.x > strip.max.x) << hud << " under the banner";
  }
  Color coin = p.AtCanvas(run.Rect("coinIcon").center());
  EXPECT_TRUE(Gold(coin)) << "coin " << Hex(coin);
  Color pause = p.AtCanvas(In(run.Rect("pauseBtn"), 0.15f, 0.5f));
  EXPECT_LT(Luma(pause), 0.45f) << "pause button " << Hex(pause);
}

// From the splash into the shop, the channel marked subscribed by two early
// returns (no coins), then the free-coins page; `extra` goes on from there.
std::string ToFreeCoinsPage(const std::string& extra = "") {
  return "at 4.5 click continueBtn\nat 5 click guestBtn\nat 7 click store_Menu\n"
         "at 8 click youtubeSubs_LS\nat 8.1 focus lost\nat 9.1 focus gained\n"
         "at 10 click youtubeSubs_LS\nat 10.1 focus lost\nat 11.1 focus gained\n"
         "at 12 click okBtn\nat 13 click freecredit_LS\n" +
         extra;
}

// The same run headless, for where the page's widgets are.
class FreeCoinsTwin : public Twin {
 public:
  explicit FreeCoinsTwin(bool share) {
    game_.Load("Splash");
    game_.Run(4.5f), game_.Click("continueBtn");
    game_.Run(0.5f), game_.Click("guestBtn");
    game_.Run(2), game_.Click("store_Menu");
    for (int i = 0; i < 2; ++i) {
      game_.Run(1), game_.Click("youtubeSubs_LS");
      game_.rt().SetFocus(false), game_.Run(1), game_.rt().SetFocus(true);
    }
    game_.Run(1), game_.Click("okBtn");
    game_.Run(1), game_.Click("freecredit_LS");
    if (share) game_.Run(0.5f), game_.Click("shareGroupBtn");
    game_.Run(0.5f);
  }
};

TEST_F(ScreenshotTest, FreeCoinsPageShowsItsOffersAndTheCoins) {
  Picture p = Shoot("", 13.5, ToFreeCoinsPage());
  ExpectPicture(p);
  FreeCoinsTwin run(false);
  ASSERT_TRUE(run.Active("freeCreditPage"));
  ExpectFaces(p, run,
              {{"signInG", Blue},
               {"shareGroupBtn", Green},
               {"shareNormalBtn", Green},
               {"watchBtn", Blue},
               {"closeBtn_FreeCredit", Red}});
  // Subscribed already: that entry is greyed, neither red nor any other colour.
  Color taken = p.AtCanvas(In(run.Rect("subscribeYT"), 0.08f, 0.5f));
  EXPECT_FALSE(Red(taken) || Green(taken) || Blue(taken)) << Hex(taken);
  EXPECT_TRUE(Gold(p.AtCanvas(run.Rect("freeCoinsIcon").center())));
  EXPECT_TRUE(WhiteAcross(p, run.Rect("freeCreditTitle")));
  EXPECT_TRUE(WhiteAcross(p, run.Rect("freeCoinsTxt")));
}

TEST_F(ScreenshotTest, ShareSheetShowsTheTextThePictureAndItsThreeButtons) {
  Picture p = Shoot("", 14, ToFreeCoinsPage("at 13.5 click shareGroupBtn\n"));
  ExpectPicture(p);
  FreeCoinsTwin run(true);
  ASSERT_TRUE(run.Active("shareSheet"));
  ExpectFaces(p, run, {{"shareCopyBtn", Blue}, {"shareOpenBtn", Green}, {"shareCloseBtn", Red}});
  EXPECT_TRUE(Blue(p.AtCanvas(In(run.Rect("shareIcon"), 0.1f, 0.5f))));
  EXPECT_TRUE(WhiteAcross(p, run.Rect("shareCaption")));
  int white = 0;
  const UiRect text = run.Rect("shareText");
  for (float y = 0.05f; y < 1; y += 0.05f)
    for (float x = 0.02f; x < 1; x += 0.01f) white += White(p.AtCanvas(In(text, x, y)));
  EXPECT_GT(white, 40) << "the shared text is not drawn";
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

// A toast over the menu: the coin video's reward, from the application's
// start (the hub comes with the splash). Near the bottom, a dark box with
// its white text over what lay there, and gone again two seconds later.
TEST_F(ScreenshotTest, AToastShowsNearTheBottomAndGoes) {
  const Clicks clicks{{{4.5f, "continueBtn"},
                       {5.0f, "guestBtn"},
                       {7.0f, "claimButton1"},
                       {8.5f, "store_Menu"},
                       {10.0f, "watchCoinsBtn"},
                       {25.4f, "adCloseBtn"}}};
  // The test network's video pays as it ends (25 s) and its page is closed
  // at once; the toast then lies over the shop.
  const float shown = 26.0f, gone = 27.6f;
  // The in-process twin has no ad network: it reaches the shop and shows
  // the same toast itself, for where the box lies.
  Replay run("Splash",
             Clicks{{{4.5f, "continueBtn"},
                     {5.0f, "guestBtn"},
                     {7.0f, "claimButton1"},
                     {8.5f, "store_Menu"}}},
             25.0f);
  ASSERT_NE(JNotification::instance, nullptr);
  JNotification::instance->ToastMessage("Successfully get coins");
  run.RunFor(shown - 25.0f);
  ASSERT_TRUE(run.Active("toast")) << "no toast in the headless twin";
  const UiRect box = run.Rect("toast");
  EXPECT_LT(box.max.y, 200) << "near the bottom";

  Picture with = Shoot("", shown, clicks.Script());
  ExpectPicture(with);
  Picture without = Shoot("", gone, clicks.Script());
  ExpectPicture(without);
  const Vec2 face = In(box, 0.04f, 0.5f);  // left of the centred text
  EXPECT_LT(Luma(with.AtCanvas(face)), 0.15f) << Hex(with.AtCanvas(face));
  EXPECT_GT(Distance(with.AtCanvas(face), without.AtCanvas(face)), 0.1f)
      << "the box is gone after two seconds: " << Hex(without.AtCanvas(face));
  EXPECT_TRUE(WhiteAcross(with, box)) << "no text on the toast";
  EXPECT_FALSE(WhiteAcross(without, box) && Luma(without.AtCanvas(face)) < 0.15f);
}

// The lamps at the car's back, seen from the chase camera behind it: the
// brake lights glow red only while braking, the reversing lights white
// only in R. Counted over the car, clear of the pedals and the lever.
int CountOverCar(const Picture& p, bool (*lit)(Color)) {
  int n = 0;
  for (int y = 330; y < 560; ++y)
    for (int x = 480; x < 800; ++x) n += lit(p.At(x, y));
  return n;
}

TEST_F(ScreenshotTest, BrakeLightsGlowWhenBrakingAndReversingLightsInR) {
  auto glowingRed = [](Color c) { return c.r > 0.95f && c.g < 0.35f && c.b < 0.35f; };
  auto glowingWhite = [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
  const std::string go = "at 0.6 click gearD\nat 0.7 press gasButton\n";
  const Picture driving = Shoot("--scene InGame --level 1", 3.0, go);
  const Picture braking = Shoot("--scene InGame --level 1", 3.0,
                                go + "at 2.5 release gasButton\nat 2.5 press brakeButton\n");
  const Picture reversing =
      Shoot("--scene InGame --level 1", 3.0, "at 0.6 click gearR\nat 0.7 press brakeButton\n");
  EXPECT_EQ(CountOverCar(driving, glowingRed), 0) << "brake lights lit under throttle";
  EXPECT_GT(CountOverCar(braking, glowingRed), 40) << "brake lights dark while braking";
  EXPECT_LT(CountOverCar(driving, glowingWhite), 5) << "reversing lights lit in D";
  EXPECT_GT(CountOverCar(reversing, glowingWhite), 10) << "reversing lights dark in R";
}

// The splash's bar fills over its 4 s wait: a quarter at 1 s, three
// quarters at 3 s.
TEST_F(ScreenshotTest, SplashProgressBarFillsOverItsWait) {
  for (const auto& [at, filled] : {std::pair{1.0, false}, std::pair{3.0, true}}) {
    Picture p = Shoot("--scene Splash", at);
    const UiRect bar = RectAfter("Splash", static_cast<float>(at), "splashProgressFill");
    EXPECT_TRUE(Green(p.AtCanvas(In(bar, 0.05f, 0.5f)))) << "at " << at << " s: no fill";
    EXPECT_EQ(Green(p.AtCanvas(In(bar, 0.5f, 0.5f))), filled) << "at " << at << " s: half way";
  }
}

// The card under the top bar names the model on display and fills its
// bars as far as its figures reach: colour up to the share, dark past it.
TEST_F(ScreenshotTest, ShowroomCardNamesTheVehicleAndFillsItsBars) {
  Clicks clicks = kToLevelList;
  clicks.at.push_back({3.5f, "LevelButton1"});
  Picture p = Shoot("--scene Menu --family 1 --vehicle 5", 5.5, clicks.Script());
  ExpectPicture(p);
  Replay run("Menu", clicks, 5.5f, 0, {1, 5});
  EXPECT_TRUE(WhiteAcross(p, run.Rect("vehicleName"))) << "no name";
  for (const std::string bar : {"SPEED", "ACCEL", "GRIP"}) {
    const UiRect r = run.Rect("vehicleFill" + bar);
    const float share = run.Fill("vehicleFill" + bar);
    ASSERT_GT(share, 0.1f) << bar;
    const Color in = p.AtCanvas(In(r, share - 0.06f, 0.5f));
    EXPECT_GT(std::max({in.r, in.g, in.b}), 0.5f) << bar << " not filled: " << Hex(in);
    if (share < 0.9f) {
      const Color past = p.AtCanvas(In(r, share + 0.06f, 0.5f));
      EXPECT_LT(Luma(past), 0.12f) << bar << " filled past " << share << ": " << Hex(past);
    }
  }
}

// Where a world point falls in a picture `size` wide and tall, seen from
// `cam` (y from the top, as Picture::At takes it).
Vec2 OnScreen(const GameObject& cam, Vec3 world, Vec2 size) {
  const Transform& t = cam.transform();
  const Vec3 d = world - t.position();
  const Quat q = t.rotation();
  const float ahead = Dot(d, q * Vec3{0, 0, 1});
  const float fov = cam.GetComponent<Camera>()->fieldOfView;
  const float h = std::tan(fov * 0.5f * kDeg2Rad), w = h * size.x / size.y;
  const float x = Dot(d, q * Vec3{1, 0, 0}) / ahead / w, y = Dot(d, q * Vec3{0, 1, 0}) / ahead / h;
  return {(x + 1) / 2 * size.x, (1 - y) / 2 * size.y};
}

// Level 1 from the top-down view, a second after the start: the bay 80 m
// ahead is in the picture with the car, its P yellow about its middle, its
// end line white, the asphalt between the P and a side line neither.
TEST_F(ScreenshotTest, TopDownViewShowsTheBayAheadFromTheStart) {
  const Clicks clicks{{{0.3f, "cameraBtn"}, {0.6f, "cameraBtn"}}};
  const float at = 1.5f;
  Replay run("InGame", clicks, at, 1);
  const GameObject* cam = run.Object("Main Camera");
  const GameObject* bay = run.Object("parkingBay");
  ASSERT_TRUE(cam && bay);
  Picture p = Shoot("--scene InGame --level 1", at, clicks.Script());
  ExpectPicture(p);
  const Vec2 size{static_cast<float>(p.width), static_cast<float>(p.height)};
  // Level 1's bay: 3.2 m wide, 6 m long, entered from its near end.
  const Vec3 middle = bay->transform().position();
  const Vec3 ahead = bay->transform().forward(),
             right = bay->transform().rotation() * Vec3{1, 0, 0};
  auto count = [&](Vec3 world, int reach, auto&& looks) {
    const Vec2 c = OnScreen(*cam, world, size);
    int n = 0;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        n += looks(p.At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy));
    return n;
  };
  auto yellow = [](Color c) { return c.r > 0.5f && c.g > 0.4f && c.b < c.r * 0.5f; };
  auto white = [](Color c) { return Luma(c) > 0.7f; };
  const Vec2 onScreen = OnScreen(*cam, middle, size);
  ASSERT_TRUE(onScreen.x > 0 && onScreen.x < size.x && onScreen.y > 0 && onScreen.y < size.y)
      << "the bay is out of the view";
  EXPECT_GE(count(middle, 6, yellow), 12) << "no P";
  EXPECT_GT(count(middle + ahead * 3.0f, 1, white), 0) << "no end line";
  const Vec3 beside = middle + right * 1.15f;
  EXPECT_EQ(count(beside, 1, yellow) + count(beside, 1, white), 0) << "the bay is a blot";
}

}  // namespace
}  // namespace ps
