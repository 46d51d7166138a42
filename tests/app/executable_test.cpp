#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/store/sqlite_prefs.h"
#include "tests/app/temp_dir.h"

namespace ps::app {
namespace {

using testing::TempDir;

struct Exit {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ExecutableTest : public ::testing::Test {
 protected:
  // Runs the built binary with `args` (already quoted as the shell needs);
  // with `direct` false, `args` is the whole command.
  Exit Run(const std::string& args, bool direct = true) const {
    const std::string out = dir.Path("stdout"), err = dir.Path("stderr");
    std::string cmd = (direct ? "'" PARKSHIFT_BINARY_DIR "/app/parkshift' " : "") + args + " >'" +
                      out + "' 2>'" + err + "' </dev/null";
    int status = std::system(cmd.c_str());
    Exit e;
    e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    e.out = Slurp(out);
    e.err = Slurp(err);
    return e;
  }
  std::string Prefs() const { return "--prefs '" + dir.Path("prefs.sqlite3") + "'"; }

  TempDir dir;
};

TEST_F(ExecutableTest, BadScriptLineExitsTwoNamingFileAndLine) {
  std::string script = dir.Write("bad.txt", "at 1 click pauseBtn\nat 0.5 quit\n");
  Exit e = Run("--headless " + Prefs() + " --script '" + script + "'");
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.err.find(script + ":2: time 0.5 is before the previous action's 1"),
            std::string::npos)
      << e.err;
}

// Two games completing levels on one store once kept whichever wrote last.
TEST_F(ExecutableTest, ASecondGameOnAHeldStorePlaysOnACopyAndSaysSo) {
  const std::string path = dir.Path("prefs.sqlite3");
  auto first = SqlitePrefs::Open(path);
  first->SetInt("Coins", 400);
  first->SetInt("Level", 2);

  Exit second = Run("--headless " + Prefs() + " --scene Menu --level 5 --quit-after 1 --trace -");
  EXPECT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.err.find(path + " is in use by another running game"), std::string::npos)
      << second.err;
  EXPECT_NE(second.out.find(R"("ev":"popup","type":"storeInUse")"), std::string::npos)
      << "not told in the game";

  first->SetInt("Coins", 401);
  first.reset();
  {
    auto after = SqlitePrefs::Open(path);
    EXPECT_EQ(after->GetInt("Level"), 2) << "the second game wrote to the store";
    EXPECT_EQ(after->GetInt("Coins"), 401);
  }

  // With the first gone the next game holds the store and saves to it.
  Exit next = Run("--headless " + Prefs() + " --scene Menu --level 5 --quit-after 0.1");
  EXPECT_EQ(next.code, 0) << next.err;
  EXPECT_EQ(next.err.find("in use"), std::string::npos) << next.err;
  EXPECT_EQ(SqlitePrefs::Open(path)->GetInt("Level"), 5);
}

TEST_F(ExecutableTest, WithoutADisplayExitsThreeSayingHowToPlay) {
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"", "xvfb-run -a parkshift"},
      // The autopilot asks for no window itself; it is told what to add.
      {"--autoplay --level 2",
       "--autoplay without --headless plays in the game window, which cannot open"},
  };
  for (const Case& c : cases) {
    Exit e = Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" PARKSHIFT_BINARY_DIR
                 "/app/parkshift' " +
                     Prefs() + " " + c.args,
                 /*direct=*/false);
    EXPECT_EQ(e.code, 3) << c.args;
    EXPECT_NE(e.err.find(c.says), std::string::npos) << c.args << ": " << e.err;
    EXPECT_NE(e.err.find("--headless"), std::string::npos) << c.args << ": " << e.err;
  }
}

// A screenshot whose time never comes leaves no file behind (an old one
// untouched), and the autopilot still says how the level went.
TEST_F(ExecutableTest, ScreenshotNeverReachedWritesNothing) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); the window is not tested";
  struct Case {
    std::string args;
    std::string before;  // the file's content before the run; empty: no file
    std::string out;     // the start of standard output
  };
  const Case cases[] = {
      {"--quit-after 0.5 --at 3", "", ""},
      {"--quit-after 0.5 --at 3", "an older picture", ""},
      // The run goes on past the level's end to a shot, but not past its time.
      {"--autoplay --level 2 --at 1000", "", "level 2 completed in "},
  };
  int run = 0;
  for (const Case& c : cases) {
    const std::string png = dir.Path("shot.png");
    std::filesystem::remove(png);
    if (!c.before.empty()) dir.Write("shot.png", c.before);
    // A display number of this process's own, and another for each run:
    // xvfb-run -a picks the same one for runs started together, and the
    // last run's server may still hold its number for a moment.
    Exit e;
    ++run;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int display =
          1000 + static_cast<int>((getpid() + 7 + run * 131L + attempt * 9973L) % 60000);
      e = Run("xvfb-run -n " + std::to_string(display) + " -s '-screen 0 1280x720x24' '" +
                  PARKSHIFT_BINARY_DIR "/app/parkshift' " + Prefs() + " --screenshot '" + png +
                  "' " + c.args,
              /*direct=*/false);
      // xvfb-run's own troubles (a server that did not start, a folder it
      // could not clean up) are not the game's: try again.
      if (e.code != 3 && e.err.find("Xvfb failed to start") == std::string::npos &&
          e.err.find("xvfb-run: ") == std::string::npos)
        break;
    }
    EXPECT_EQ(e.code, 1) << c.args << ": " << e.err;
    EXPECT_NE(e.err.find("the run ended before the screenshot's time; nothing written to " + png),
              std::string::npos)
        << c.args << ": " << e.err;
    if (c.before.empty())
      EXPECT_FALSE(std::filesystem::exists(png)) << c.args;
    else
      EXPECT_EQ(Slurp(png), c.before) << c.args;
    EXPECT_EQ(e.out.substr(0, c.out.size()), c.out) << c.args;
    // Without a sound card the sound library's own lines stay off the console.
    EXPECT_EQ(e.err.find("ALSA lib"), std::string::npos) << c.args << ": " << e.err;
  }
}

TEST_F(ExecutableTest, BadFlagExitsTwoAndHelpListsEveryFlag) {
  Exit bad = Run("--headless --quit-after soon");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--quit-after expects"), std::string::npos) << bad.err;

  Exit help = Run("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--headless", "--prefs", "--seed", "--script", "--trace", "--quit-after",
                           "--scene", "--level", "--family", "--vehicle"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag << " missing from --help";
}

// An autoplay run ended by its own options is neither a win nor a loss.
TEST_F(ExecutableTest, AutoplayStoppedEarlySaysSoAndDoesNotFail) {
  Exit e = Run("--headless --autoplay --level 1 --quit-after 2");
  EXPECT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(e.out, "level 1 stopped at 2.0 s, unfinished\n");
}

// A run that goes well says nothing on the console; the game's own
// diagnostics are debug lines, kept word for word in the trace.
TEST_F(ExecutableTest, APlainRunIsQuietAndTheTraceKeepsTheDebugLines) {
  struct Case {
    std::string args;
    std::vector<std::string> debugLines;
  };
  const Case cases[] = {
      {"--autoplay --level 2",
       {"gear lever in level 2", "SavePoint Saved", "Score is 900", "Scoreing ", "Best Scoreing "}},
      {"--script '" PARKSHIFT_SOURCE_DIR "/scripts/demo.script'",
       {"MusicOn", "OnClick", "gear lever in level 1"}},
  };
  for (const Case& c : cases) {
    const std::string trace = dir.Path("trace.jsonl");
    Exit e = Run("--headless " + Prefs() + " --trace '" + trace + "' " + c.args);
    EXPECT_EQ(e.code, 0) << c.args << ": " << e.err;
    EXPECT_EQ(e.err, "") << c.args;
    std::ifstream in(trace);
    std::vector<std::string> debug;
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.value("ev", "") == "log" && j.value("level", "") == "debug")
        debug.push_back(j.value("msg", ""));
    }
    for (const std::string& want : c.debugLines)
      EXPECT_TRUE(std::find(debug.begin(), debug.end(), want) != debug.end())
          << c.args << ": no debug line \"" << want << "\"";
  }
}

TEST_F(ExecutableTest, TraceToStandardOutputKeepsTheLogOffIt) {
  std::string script = dir.Write("s.txt", "at 0.1 click noSuchButton\n");
  Exit e = Run("--headless --quit-after 0.25 --trace - " + Prefs() + " --script '" + script + "'");
  ASSERT_EQ(e.code, 0) << e.err;
  std::istringstream lines(e.out);
  int count = 0;
  bool sawLog = false;
  for (std::string line; std::getline(lines, line); ++count) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("t") && j.contains("ev")) << line;
    sawLog |= j["ev"] == "log" && j["msg"] == "script: no active button noSuchButton";
  }
  EXPECT_GT(count, 0);
  EXPECT_TRUE(sawLog);
  // The same line reaches the console log, on stderr only.
  EXPECT_NE(e.err.find("script: no active button noSuchButton"), std::string::npos) << e.err;
}

TEST_F(ExecutableTest, TheDeviceFlagDecidesWhetherTheHubStartsItsAdsAndServices) {
  struct Case {
    const char* os;
    bool started;
  };
  for (const Case& c : {Case{"Android OS 4.4.4 / API-19", false},
                        Case{"Android OS 9 / API-28", true}, Case{"Linux 6.1", true}}) {
    Exit e = Run("--headless --quit-after 1 --trace - " + Prefs() + " --device-os '" + c.os +
                 "' --app-version 2.3");
    ASSERT_EQ(e.code, 0) << e.err;
    std::istringstream lines(e.out);
    int configs = 0;
    bool started = false, logged = false;
    for (std::string line; std::getline(lines, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      configs += j["ev"] == "config" && j["source"] == "default";
      started |= j["ev"] == "active" && j["name"] == "adsParent" && j["value"] == true;
      logged |=
          j["ev"] == "log" && j["msg"] == std::string(c.os).substr(0, std::string(c.os).find('/'));
    }
    EXPECT_EQ(configs, 1) << c.os;
    EXPECT_EQ(started, c.started) << c.os;
    EXPECT_TRUE(logged) << c.os << ": the device test logs the description it read";
  }
}

// --bench-frames times its frames, then draws more with each pass waited for:
// the passes must cover the frame (nothing left out, nothing counted twice),
// on a level driven by the autopilot and on the menu.
TEST_F(ExecutableTest, BenchFramesBreakdownPassesAddUpToTheFrame) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); the window is not tested";
  auto figure = [](const std::string& out, const std::string& key) {
    const std::size_t at = out.find("\n" + key + ": ");
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + key.size() + 3));
  };
  for (const std::string args :
       {"--autoplay --level 1 --bench-frames 40", "--scene Menu --bench-frames 30"}) {
    Exit e;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int display = 1000 + static_cast<int>((getpid() + 13 + attempt * 9973L) % 60000);
      e = Run("xvfb-run -n " + std::to_string(display) + " -s '-screen 0 1280x720x24' '" +
                  PARKSHIFT_BINARY_DIR "/app/parkshift' " + Prefs() + " " + args,
              /*direct=*/false);
      if (e.code != 3 && e.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    ASSERT_EQ(e.code, 0) << args << ": " << e.err;
    const std::string out = "\n" + e.out;
    EXPECT_EQ(figure(out, "render_breakdown_frames"),
              args.find("40") != std::string::npos ? 40 : 30)
        << out;
    double sum = 0;
    for (const char* pass : {"update", "world", "sky", "shadows", "translucent", "ui", "swap"}) {
      const double ms = figure(out, std::string("render_pass_ms_") + pass);
      EXPECT_GE(ms, 0) << pass << " missing in " << out;
      sum += ms;
    }
    const double frame = figure(out, "render_breakdown_frame_ms");
    EXPECT_GT(frame, 0) << out;
    EXPECT_NEAR(sum, frame, 0.05 * frame + 0.05) << out;
    EXPECT_NEAR(figure(out, "render_pass_ms_sum"), sum, 0.01) << out;
    EXPECT_GT(figure(out, "render_pass_ms_ui"), 0) << out;  // both draw their controls
  }
}

}  // namespace
}  // namespace ps::app
