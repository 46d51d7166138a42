/*
 * Runs whole sessions in a temporary folder and judges them by exit code, error text, trace, frame
 * count and stored progress. Most tests start from Base, change a few options and call Run, which
 * adds a small "Probe" scene and gathers the results. Components and button listeners in that
 * scene append to the fixture's shared record, so a test can compare what the game saw with what
 * the script sent. quitAtFrame has to be set before Run, because the scene copies it while it is
 * built. Tests that look at real scenes create their own Session and watch it through a frame
 * hook.
 */
#include "app/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/j_ads.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "platform/store/sqlite_prefs.h"
#include "rewards/pop_up_manager.h"
#include "tests/app/temp_dir.h"
#include "tests/support/skip_unless_ci.h"

namespace ps::app {
namespace {

using nlohmann::json;
using testing::TempDir;

// Writes down what the scripted input looks like from inside the game.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& record, int id, int quitAtFrame)
      : record_(record), id_(id), quitAtFrame_(quitAtFrame) {}

  void Update() override {
    const Input& in = runtime().input();
    // Key state is shared by the whole runtime, so one probe reporting it is enough. Pointer and
    // focus calls are recorded by both probes, which shows that they reach each component on the
    // object.
    if (id_ == 1) {
      for (Key k : {Key::kEscape, Key::kUp}) {
        std::string name(KeyName(k));
        // The three checks are independent, since one frame can answer to several. A tap gives
        // "down" and "held" in its first frame and only "up" in the next.
        if (in.GetKeyDown(k)) Add(name + " down");
        if (in.GetKey(k)) Add(name + " held");
        if (in.GetKeyUp(k)) Add(name + " up");
      }
    }
    // The cast lets the default of -1 be compared as a signed number; it matches no frame that
    // these runs reach.
    if (static_cast<int>(runtime().clock().frameCount) == quitAtFrame_) runtime().platform().Quit();
  }
  // Script actions come between frames: they belong to the coming one.
  void OnPointerDown() override { Add(Self() + " pointer down", 1); }
  void OnPointerUp() override { Add(Self() + " pointer up", 1); }
  void OnApplicationFocus(bool focused) override {
    Add(Self() + (focused ? " focus gained" : " focus lost"), 1);
  }

 private:
  std::string Self() const { return "pad#" + std::to_string(id_); }
  // Between frames the counter still shows the last finished frame, so callers there pass ahead =
  // 1. A press that arrives when the count is 11 is recorded under frame 12, the one whose Update
  // follows it.
  void Add(const std::string& what, int ahead = 0) {
    record_.push_back("frame " + std::to_string(runtime().clock().frameCount + ahead) + ": " +
                      what);
  }
  // Refers to the fixture's vector, which outlives the session. Both probes and the button
  // listeners write to it, so the order of entries is the order of events across objects.
  std::vector<std::string>& record_;
  int id_;
  int quitAtFrame_;
};

struct RunResult {
  int code = -1;
  std::string err;
  std::vector<json> trace;  // from "--trace -"
  std::uint64_t frames = 0;
};

class SessionTest : public ::testing::Test {
 protected:
  // Calls within one test share the same store path, so a later run finds what an earlier one
  // stored. The trace goes to the session's output stream, where Run picks it up.
  Options Base() const {
    Options o;
    o.headless = true;
    o.prefsPath = dir.Path("prefs.sqlite3");
    o.scene = "Probe";
    o.tracePath = "-";
    return o;
  }

  RunResult Run(const Options& options) {
    std::ostringstream out, err;
    RunResult r;
    {
      // The inner block destroys the session before its streams are read, so whatever it writes
      // while closing is included and the store is free to be opened again. The frame count has to
      // be taken inside the block.
      Session session(options, out, err);
      // Has to come before session.Run(), which refuses a scene name that is not registered.
      session.runtime().scenes().Register("Probe", [this](Runtime& rt) { BuildProbe(rt); });
      r.code = session.Run();
      r.frames = session.runtime().clock().frameCount;
    }
    r.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      // With exceptions turned off, a broken line parses to a discarded value that is not an
      // object, so it shows up as a failed check and not as a throw. ASSERT cannot be used here,
      // because it needs a function that returns void.
      json j = json::parse(line, nullptr, false);
      EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
      r.trace.push_back(j);
    }
    return r;
  }

  void BuildProbe(Runtime& rt) {
    GameObject& pad = rt.CreateObject("pad");
    // Two probes share one object on purpose, so an event delivered to only the first component
    // would be noticed.
    pad.AddComponent<Probe>(record, 1, quitAtFrame);
    pad.AddComponent<Probe>(record, 2, quitAtFrame);
    auto button = [&](const std::string& name, bool active, std::string says) {
      GameObject& o = rt.CreateObject(name);
      // says is captured by value because the parameter is gone by the time of a click. The
      // recorded frame is one ahead, as in Probe::Add, since a scripted click lands between
      // frames.
      o.AddComponent<Button>().AddListener([this, &rt, says] {
        record.push_back("frame " + std::to_string(rt.clock().frameCount + 1) + ": " + says);
      });
      o.SetActive(active);
    };
    // The inactive okBtn is created before the active one with the same name, so a click that took
    // the first match without looking at its state would hit the wrong button.
    button("okBtn", false, "the inactive okBtn");
    button("okBtn", true, "okBtn clicked");
    button("hiddenBtn", false, "hiddenBtn clicked");
    // An object without a Button: it exists and is active, yet clicking it must be logged as a
    // failure.
    rt.CreateObject("label");
  }

  std::string Script(std::string_view text) const { return dir.Write("script.txt", text); }

  static std::vector<std::string> LogLines(const RunResult& r) {
    std::vector<std::string> out;
    for (const json& e : r.trace)
      if (e.value("ev", "") == "log") out.push_back(e.value("msg", ""));
    return out;
  }

  TempDir dir;
  std::vector<std::string> record;
  int quitAtFrame = -1;
};

// The trace goes to a real file here, so it is read back from disk and not from RunResult.
TEST_F(SessionTest, TraceFileHasOneEventALineAndTheChoicesAsPrefs) {
  Options o = Base();
  o.tracePath = dir.Path("trace.jsonl");
  o.quitAfter = 0.5;
  o.level = 3;
  o.family = 2;
  o.vehicle = 4;
  o.scriptPath = Script("at 0.25 click nobody\n");
  RunResult r = Run(o);
  ASSERT_EQ(r.code, kExitOk) << r.err;

  std::ifstream in(o.tracePath);
  std::vector<json> events;
  double lastT = 0;
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line, nullptr, false);
    ASSERT_TRUE(e.is_object()) << line;
    ASSERT_TRUE(e.contains("t") && e["t"].is_number()) << line;
    ASSERT_TRUE(e.contains("ev") && e["ev"].is_string()) << line;
    EXPECT_GE(e["t"].get<double>(), lastT) << line;
    lastT = e["t"].get<double>();
    events.push_back(e);
  }
  // Three prefs, the scene and the end make five, the least a run can give. Stopping here keeps
  // the indexing below within bounds.
  ASSERT_GE(events.size(), 5u);
  // Stored as the menu would, before the first scene is built.
  auto pref = [](std::string key, int value) {
    return json{{"t", 0.0}, {"ev", "pref"}, {"key", key}, {"value", value}};
  };
  EXPECT_EQ(events[0], pref("Level", 3));
  EXPECT_EQ(events[1], pref("CarMode", 2));
  EXPECT_EQ(events[2], pref("Vehicle", 4));
  EXPECT_EQ(events[3], (json{{"t", 0.0}, {"ev", "scene"}, {"name", "Probe"}}));
  bool logged = false;
  // Looks through all events because other log lines may stand before or after this one; only its
  // presence matters, not its place.
  for (const json& e : events)
    logged |=
        e["ev"] == "log" && e["msg"] == "script: no active button nobody" && e["level"] == "error";
  EXPECT_TRUE(logged) << "the failed click is not in the trace as a log line";
  EXPECT_EQ(events.back()["ev"], "end");
  EXPECT_EQ(events.back()["reason"], "quit-after");
  EXPECT_EQ(events.back()["t"], 0.5);

  // The choices reached the store on disk, not only the trace.
  auto store = SqlitePrefs::Open(o.prefsPath);
  // Opens the store afresh once the run's session is gone, so the values must come from the file
  // and not from memory.
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetInt("CarMode"), 2);
  EXPECT_EQ(store->GetInt("Vehicle"), 4);
}

TEST_F(SessionTest, ScriptedInputArrivesBeforeTheFrameThatReachesItsTime) {
  Options o = Base();
  // Sixty frames make a second, so an action at time t belongs to frame 60 * t: 0.05 s is frame 3,
  // 0.2 s is frame 12 and 0.35 s is frame 21. Actions with the same time play in the order
  // written.
  o.scriptPath = Script(
      "at 0.05 key Escape\n"
      "at 0.1 key Up down\n"
      "at 0.15 key Up up\n"
      "at 0.2 press pad\n"
      "at 0.25 release pad\n"
      "at 0.3 focus lost\n"
      "at 0.3 focus gained\n"
      "at 0.35 click okBtn\n"
      "at 0.35 click hiddenBtn\n"
      "at 0.35 click label\n"
      "at 0.4 press ghost\n"
      "at 0.5 quit\n"
      "at 0.5 click okBtn\n");
  RunResult r = Run(o);
  // Three actions in the script find no target, yet the run still ends well: a failed action is
  // logged and the script goes on.
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const std::vector<std::string> expected = {
      "frame 3: Escape down",
      "frame 3: Escape held",
      "frame 4: Escape up",
      "frame 6: Up down",
      "frame 6: Up held",
      "frame 7: Up held",
      "frame 8: Up held",
      "frame 9: Up up",
      "frame 12: pad#1 pointer down",
      "frame 12: pad#2 pointer down",
      "frame 15: pad#1 pointer up",
      "frame 15: pad#2 pointer up",
      "frame 18: pad#1 focus lost",
      "frame 18: pad#2 focus lost",
      "frame 18: pad#1 focus gained",
      "frame 18: pad#2 focus gained",
      "frame 21: okBtn clicked",
  };
  // Compares the whole list, so an extra entry fails as well. okBtn appears once although the
  // script names it twice, because the second click comes after the quit.
  EXPECT_EQ(record, expected);
  EXPECT_EQ(LogLines(r), (std::vector<std::string>{"script: no active button hiddenBtn",
                                                   "script: no active button label",
                                                   "script: no active object ghost"}));
  // The quit runs before frame 30, the first to reach 0.5 s; nothing after it plays.
  EXPECT_EQ(r.frames, 29u);
  EXPECT_EQ(r.trace.back()["reason"], "script");
}

TEST_F(SessionTest, RunEndsOnQuitAfterScriptQuitOrTheGameQuitting) {
  struct Case {
    std::string name;
    std::optional<double> quitAfter;
    std::string script;
    int gameQuitsAt;
    std::uint64_t frames;
    std::string reason;
  };
  // The two ways of ending at 0.1 s differ by one frame. quit-after lets frame 6 run, as it is the
  // one that reaches 0.1 s, while a script quit is played before that frame and leaves 5. When
  // several endings are set the earliest wins: the game quitting at frame 10 beats quit-after at 1
  // s, which is frame 60.
  const Case cases[] = {
      {"quit-after", 0.1, "", -1, 6, "quit-after"},
      {"quit-after 0", 0.0, "", -1, 0, "quit-after"},
      {"script quit", std::nullopt, "at 0.1 quit", -1, 5, "script"},
      {"script quit at 0", std::nullopt, "at 0 quit", -1, 0, "script"},
      {"game quits", std::nullopt, "", 10, 10, "game"},
      {"game quits first", 1.0, "at 2 quit", 10, 10, "game"},
      {"quit-after first", 0.1, "at 2 quit", 30, 6, "quit-after"},
  };
  for (const auto& c : cases) {
    record.clear();
    // BuildProbe hands this to the probes as the scene is built, so a change after Run has started
    // would have no effect.
    quitAtFrame = c.gameQuitsAt;
    Options o = Base();
    o.quitAfter = c.quitAfter;
    // A case with no script leaves the path unset, so the run has no script at all and not an
    // empty one.
    if (!c.script.empty()) o.scriptPath = Script(c.script);
    RunResult r = Run(o);
    EXPECT_EQ(r.code, kExitOk) << c.name << ": " << r.err;
    EXPECT_EQ(r.frames, c.frames) << c.name;
    ASSERT_FALSE(r.trace.empty()) << c.name;
    EXPECT_EQ(r.trace.back()["ev"], "end") << c.name;
    EXPECT_EQ(r.trace.back()["reason"], c.reason) << c.name;
  }
}

TEST_F(SessionTest, BadInputStopsBeforeTheRunStarts) {
  struct Case {
    std::string name;
    std::function<void(Options&)> edit;
    int code;
    std::string message;
  };
  const std::string bad = Script("# fine\nat 1 quit\nat 2 jump\n");
  const std::string missing = dir.Path("missing.txt");
  const Case cases[] = {
      {"unknown scene", [](Options& o) { o.scene = "Nowhere"; }, kExitBadInput,
       "no scene named 'Nowhere'; the scenes are InGame, Menu, Probe, SignInPage, Splash\n"},
      {"bad script line", [&](Options& o) { o.scriptPath = bad; }, kExitBadInput,
       bad + ":3: unknown action 'jump'"},
      {"missing script", [&](Options& o) { o.scriptPath = missing; }, kExitBadInput,
       missing + ": cannot read the script"},
      {"script is a directory", [&](Options& o) { o.scriptPath = dir.Path(""); }, kExitBadInput,
       "cannot read the script"},
      // A device that never ends is read only up to the cap.
      {"script that never ends", [](Options& o) { o.scriptPath = "/dev/zero"; }, kExitBadInput,
       "/dev/zero: cannot read the script: larger than 1048576 bytes"},
      {"trace in a missing folder", [&](Options& o) { o.tracePath = dir.Path("no/t.jsonl"); },
       kExitBadInput, "cannot write the trace to " + dir.Path("no/t.jsonl")},
      {"no display",
       [](Options& o) {
         o.headless = false;
         // The variables stay unset for the next case. That one cannot open a window either, yet
         // it must report its script, which shows that input is checked before the window.
         for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(v);
       },
       kExitNoWindow, "parkshift --headless"},
      {"bad input before no window",
       [&](Options& o) {
         o.headless = false;
         o.scriptPath = bad;
       },
       kExitBadInput, ":3: unknown action 'jump'"},
  };
  for (const auto& c : cases) {
    Options o = Base();
    // Choosing a level gives a run that got too far something to store and trace, so the last two
    // checks have something to catch.
    o.level = 2;
    c.edit(o);
    RunResult r = Run(o);
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_TRUE(r.trace.empty()) << c.name;
    // The cases share one folder, so a store created by any of them would also be seen by those
    // that follow.
    EXPECT_FALSE(std::filesystem::exists(o.prefsPath)) << c.name << ": the store was opened";
  }
}

// A store path given by hand is refused unless it is a regular file or a new
// file in a folder that takes files; a refused one is left as it was.
TEST_F(SessionTest, PrefsPathsAreAcceptedOrRefused) {
  namespace fs = std::filesystem;
  // An empty file counts as a new database to SQLite, so this one is accepted although it holds no
  // tables yet.
  const std::string stored = dir.Write("real.sqlite3", "");
  fs::create_symlink(stored, dir.Path("link.sqlite3"));
  // The target is never created by the test, so finding it afterwards would mean that a run had
  // written through the dangling link.
  fs::create_symlink(dir.Path("nothing"), dir.Path("dangling.sqlite3"));
  fs::create_directory(dir.Path("folder"));
  // Root passes every mode check; /proc takes no new files even from root.
  std::string read_only = "/proc";
  if (geteuid() != 0) {
    read_only = dir.Path("read-only");
    fs::create_directory(read_only);
    // Mode 0555 allows listing and entering the folder but not creating files in it.
    chmod(read_only.c_str(), 0555);
  }
  struct Case {
    std::string path;
    bool accepted;
    std::string reason;
    std::string holds;  // the file that must hold the run's writes
  };
  const Case cases[] = {
      {"/dev/full", false, "it is not a regular file", ""},
      {dir.Path("folder"), false, "it is a folder", ""},
      {dir.Path("new-folder/"), false, "it names a folder", ""},
      {read_only + "/prefs.sqlite3", false, "does not take new files", ""},
      {dir.Path("dangling.sqlite3"), false, "a link to nothing", ""},
      {dir.Path("new.sqlite3"), true, "", dir.Path("new.sqlite3")},
      {dir.Path("new/folders/p.sqlite3"), true, "", dir.Path("new/folders/p.sqlite3")},
      {dir.Path("link.sqlite3"), true, "", stored},
      {stored, true, "", stored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Options o = Base();
    o.prefsPath = c.path;
    o.level = 6;
    o.quitAfter = 0.1;
    RunResult r = Run(o);
    if (!c.accepted) {
      EXPECT_EQ(r.code, kExitBadInput);
      EXPECT_NE(r.err.find("cannot keep progress in " + c.path + ": "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
      EXPECT_TRUE(r.trace.empty());
      // SQLite keeps its journal, write-ahead log and shared memory under these suffixes beside
      // the database. A refused path must not gain any of them, nor a lock file.
      for (const char* side : {"-journal", "-wal", "-shm", ".lock"})
        EXPECT_FALSE(fs::exists(c.path + side)) << side << " left behind";
      continue;
    }
    EXPECT_EQ(r.code, kExitOk) << r.err;
    // Reads the file named by holds and not the path given. For the link that is its target, so
    // the level must have been written through the link.
    EXPECT_EQ(SqlitePrefs::Open(c.holds)->GetInt("Level"), 6);
  }
  EXPECT_TRUE(fs::is_symlink(dir.Path("link.sqlite3"))) << "the link was replaced";
  EXPECT_FALSE(fs::exists(dir.Path("nothing")));
  if (geteuid() != 0) chmod(read_only.c_str(), 0755);
}

// A damaged store is moved aside; the player learns it in the game, once.
TEST_F(SessionTest, ADamagedStoreIsToldToThePlayerInTheMenu) {
  Options o = Base();
  // A SQLite file starts with a fixed header, and five thousand x's do not have it, so the store
  // cannot be read as a database.
  dir.Write("prefs.sqlite3", std::string(5000, 'x'));
  o.scene = "Menu";
  o.quitAfter = 3;
  std::ostringstream out, err;
  std::vector<std::string> shown;
  int pop_ups = 0;
  bool under_daily_reward = false;
  bool ok_takes_the_tap = false;
  {
    log::Capture capture;
    Session session(o, out, err);
    session.SetFrameHook([&](Runtime& rt) {
      // The hook runs on frames where the pop-up manager may not exist yet, and those are passed
      // over.
      if (!PopUpManager::instance) return true;
      PopUpManager& pop = *PopUpManager::instance;
      // A scale of 1 is taken as fully open. The empty check makes this happen once, and the push
      // order fixes the indexes used below: shown[1] is destTTxt, shown[2] destMTxt and shown[3]
      // destBTxt.
      if (pop.transform().localScale().x == 1 && shown.empty()) {
        for (Text* t : {pop.titleTxt, pop.destTTxt, pop.destMTxt, pop.destBTxt})
          shown.push_back(t->text);
      }
      // A fresh store opens the daily reward by itself: the message stays on top.
      if (GameObject* daily = rt.Find("dailyRewardPanel");
          daily && daily->transform().localScale().x == 1) {
        under_daily_reward = true;
        const Vec2 ok = ComputeRect(pop.okBtn->gameObject()).center();
        // Asks what a tap at the centre of the OK button would hit. If the daily reward lay on
        // top, the answer would not be okBtn. The value is set again on each frame with the panel
        // fully open, so the last such frame decides.
        ok_takes_the_tap = UiRaycast(rt, ok).button == pop.okBtn;
      }
      return true;
    });
    ASSERT_EQ(session.Run(), kExitOk) << err.str();
  }
  EXPECT_TRUE(under_daily_reward) << "the daily reward never opened: nothing was over the message";
  EXPECT_TRUE(ok_takes_the_tap) << "the message is hidden under the daily reward";
  for (std::istringstream lines(out.str()); !lines.eof();) {
    std::string line;
    std::getline(lines, line);
    // The comparison adds 1 for a line with a popup event and 0 otherwise, so the empty piece
    // after the last newline does no harm.
    pop_ups += line.find("\"ev\":\"popup\"") != std::string::npos;
  }
  std::string moved;
  // The part after "broken-" is not known beforehand, so the file is found by its prefix. The full
  // name is kept, because the message has to end with it.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.broken-"))
      moved = entry.path().filename().string();
  ASSERT_FALSE(moved.empty());
  ASSERT_EQ(shown.size(), 4u) << "the pop-up never came up";
  EXPECT_EQ(shown[1], "PROGRESS COULD NOT BE READ");
  EXPECT_NE(shown[2].find("fresh one was started"), std::string::npos) << shown[2];
  EXPECT_TRUE(shown[3].ends_with(moved)) << "where the old file is: " << shown[3];
  // Counted over the whole three-second run, so a message that came back after being shown would
  // fail here.
  EXPECT_EQ(pop_ups, 1);
}

TEST_F(SessionTest, TraceThatStopsTakingLinesEndsTheRunWithAnError) {
  if (!std::filesystem::exists("/dev/full")) PS_SKIP_UNLESS_CI("no /dev/full here");
  Options o = Base();
  // This device can be opened but answers writes with "no space left". The trace therefore starts
  // normally and fails only once its lines are really written.
  o.tracePath = "/dev/full";
  o.quitAfter = 10;
  RunResult r = Run(o);
  EXPECT_EQ(r.code, kExitTraceFailed);
  EXPECT_NE(r.err.find("cannot write the trace to /dev/full"), std::string::npos) << r.err;
  // Ten seconds would be 600 frames, so fewer means that the failed trace ended the run and not
  // quit-after.
  EXPECT_LT(r.frames, 600u);
}

}  // namespace
}  // namespace ps::app

namespace ps::app {
namespace {

// What the splash scene's hub holds as its built-in settings, a frame in.
std::string HubAppIdWith(const std::string& settingsPath) {
  // A folder of its own gives each call a fresh store, so nothing is carried over from the call
  // before.
  TempDir dir;
  Options o;
  o.headless = true;
  o.prefsPath = dir.Path("prefs.sqlite3");
  o.settingsPath = settingsPath;
  o.quitAfter = 0.05;
  std::ostringstream out, err;
  Session session(o, out, err);
  // Stays as the result if the hub never appears, which makes that failure readable in the
  // comparison.
  std::string appId = "(no JAds)";
  session.SetFrameHook([&appId](Runtime&) {
    // Copied out while the session is alive, since the hub may be gone after the run. At 0.05 s
    // the run lasts three frames, and the last one that sees the hub sets the value.
    if (JAds::instance) appId = JAds::instance->appId;
    return true;
  });
  EXPECT_EQ(session.Run(), kExitOk) << err.str();
  return appId;
}

TEST(SessionSettingsTest, SettingsFileReplacesThePackagedOneForTheRun) {
  TempDir dir;
  // Warnings and errors only: the hub's start-up writes debug lines of its own.
  std::vector<std::string> problems;
  const int listener = log::AddListener([&problems](log::Level level, std::string_view msg) {
    if (level == log::Level::kWarn || level == log::Level::kError) problems.emplace_back(msg);
  });
  EXPECT_EQ(HubAppIdWith(""), "parkshiftstudio");
  // front() is only reached when the check fails, and then the list has at least one entry.
  EXPECT_TRUE(problems.empty()) << problems.front();

  const std::string mine = dir.Write("mine.json", R"({"appId": "abcdefghijklmno"})");
  EXPECT_EQ(HubAppIdWith(mine), "abcdefghijklmno");

  // Drops whatever the previous runs logged, so the count below belongs to the broken file alone.
  problems.clear();
  const std::string bad = dir.Write("bad.json", "{");
  // A file that cannot be parsed does not stop the run: the packaged id is used again and one
  // problem is logged.
  EXPECT_EQ(HubAppIdWith(bad), "parkshiftstudio");
  // The listener holds a reference to problems, so it must go before that vector does. It is
  // removed ahead of the ASSERT, which would leave the test early and keep it registered.
  log::RemoveListener(listener);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(bad + ": not valid JSON"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace ps::app
