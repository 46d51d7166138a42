/*
 * Checks ParseOptions against two tables of command lines, one that must be accepted and one that
 * must be refused. An accepted line is compared with a complete Options value, built from the
 * defaults by With, so a row states only what its flags change. A refused line is compared with a
 * piece of the error text. Both loops use EXPECT and print the arguments, so one wrong row is
 * named and the rest still run.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace ps::app {
namespace {

using Args = std::vector<std::string>;

// Takes a plain function pointer, so the lambdas in the table cannot capture anything.
Options With(void (*edit)(Options&)) {
  Options o;
  edit(o);
  return o;
}

// `expected` has to include what a flag sets indirectly as well: --bench-frames 600 alone also
// gives the scene InGame.
struct GoodCase {
  Args args;
  Options expected;
};

TEST(OptionsTest, GoodCommandLines) {
  const GoodCase cases[] = {
      {{}, Options{}},
      {{"--headless"}, With([](Options& o) { o.headless = true; })},
      {{"--help"}, With([](Options& o) { o.help = true; })},
      {{"-h"}, With([](Options& o) { o.help = true; })},
      {{"--prefs", "/data/p.sqlite3"}, With([](Options& o) { o.prefsPath = "/data/p.sqlite3"; })},
      {{"--settings", "my.json"}, With([](Options& o) { o.settingsPath = "my.json"; })},
      {{"--seed=42"}, With([](Options& o) { o.seed = 42; })},
      {{"--device-os", "Android OS 5.0.2 / API-21"},
       With([](Options& o) { o.deviceOs = "Android OS 5.0.2 / API-21"; })},
      {{"--app-version=1.0"}, With([](Options& o) { o.appVersion = "1.0"; })},
      {{"--seed", "0"}, With([](Options& o) { o.seed = 0; })},
      {{"--seed", "18446744073709551615"},
       With([](Options& o) { o.seed = 18446744073709551615ull; })},
      {{"--script", "s.txt", "--trace", "-"}, With([](Options& o) {
         o.scriptPath = "s.txt";
         // A lone '-' is taken as a value and stored as it is. The table of bad lines shows the
         // other side: --seed followed by --headless counts as a seed without a value, while
         // --seed -1 does get its value and fails as a number.
         o.tracePath = "-";
       })},
      {{"--quit-after", "2.5"}, With([](Options& o) { o.quitAfter = 2.5; })},
      {{"--quit-after=0"}, With([](Options& o) { o.quitAfter = 0.0; })},
      {{"--headless", "--scene", "InGame", "--level", "3", "--family", "2", "--vehicle=4"},
       With([](Options& o) {
         // Values after a space and after '=' are mixed in one line on purpose of coverage:
         // --vehicle=4 must read the same as --vehicle 4 would.
         o.headless = true;
         o.scene = "InGame";
         o.level = 3;
         o.family = 2;
         o.vehicle = 4;
       })},
      {{"--screenshot", "m.png", "--at", "1.5", "--fps-cap=30"}, With([](Options& o) {
         o.screenshotPath = "m.png";
         // --at is accepted here because --screenshot is present; alone it is an error.
         o.screenshotAt = 1.5;
         o.fpsCap = 30;
       })},
      {{"--bench-frames", "600"}, With([](Options& o) {
         o.benchFrames = 600;
         o.scene = "InGame";  // what the figures are about
       })},
      // The last level and the last vehicle of each family.
      {{"--level", "16", "--family", "1", "--vehicle", "7"}, With([](Options& o) {
         o.level = 16;
         o.family = 1;
         o.vehicle = 7;
       })},
      {{"--family", "2", "--vehicle", "5"}, With([](Options& o) {
         // The vehicle limit depends on the family: 5 is the last for family 2, where 6 is
         // refused, while family 1 goes up to 7.
         o.family = 2;
         o.vehicle = 5;
       })},
      {{"--bench-frames", "10", "--scene", "Menu"}, With([](Options& o) {
         // A scene that is named wins over the InGame that --bench-frames would otherwise choose.
         o.benchFrames = 10;
         o.scene = "Menu";
       })},
  };
  for (const auto& c : cases) {
    ParsedOptions p = ParseOptions(c.args);
    std::string line = ::testing::PrintToString(c.args);
    EXPECT_TRUE(p.ok()) << line << ": " << p.error;
    EXPECT_EQ(p.options, c.expected) << line;
  }
}

// `error` is any part of the message, so a row may quote it whole or only as far as matters:
// "--level expects" fits both the wording for a bad number and the one for a level out of range.
struct BadCase {
  Args args;
  std::string error;
};

// Some rows sit right at a limit: seed 18446744073709551616 is one more than the largest 64-bit
// value, which the good table accepts, and level 17 is one past 16. In the row with --vehicle 6
// before --family 2 the message already speaks of family 2, so the vehicle's range can only be
// judged once the later flag has been read.
TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
  const BadCase cases[] = {
      {{"--bogus"}, "unknown flag '--bogus'"},
      {{"--bogus=1"}, "unknown flag '--bogus'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--headless", "--seed"}, "--seed needs a value (N)"},
      {{"--app-version="}, "--app-version expects a version"},
      {{"--seed", "--headless"}, "--seed needs a value (N)"},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 up, not '-1'"},
      {{"--seed", "12abc"}, "--seed expects a whole number from 0 up, not '12abc'"},
      {{"--seed", "18446744073709551616"}, "--seed expects a whole number"},
      {{"--quit-after", "-1"}, "--quit-after expects a number of seconds, 0 and up, not '-1'"},
      {{"--quit-after", "nan"}, "--quit-after expects"},
      {{"--quit-after", "inf"}, "--quit-after expects"},
      {{"--quit-after", "2s"}, "--quit-after expects"},
      {{"--level", "0"}, "--level expects a whole number from 1 up, not '0'"},
      {{"--family", "x"}, "--family expects a whole number from 1 up, not 'x'"},
      {{"--vehicle", "1.5"}, "--vehicle expects a whole number from 1 up, not '1.5'"},
      {{"--level", "99999999999"}, "--level expects"},
      // The game would play another one than the trace and the store name.
      {{"--level", "17"}, "--level expects a level from 1 to 16, not '17'"},
      {{"--family", "3"}, "--family expects a family from 1 to 2, not '3'"},
      {{"--vehicle", "8"}, "--vehicle expects a vehicle from 1 to 7, not '8'"},
      {{"--vehicle", "6", "--family", "2"},
       "--vehicle expects a retro vehicle (--family 2) from 1 to 5, not '6'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--prefs="}, "--prefs expects a path"},
      {{"--settings="}, "--settings expects a file"},
      {{"--trace="}, "--trace expects a file or '-'"},
      {{"--script="}, "--script expects a file"},
      {{"--scene="}, "--scene expects a scene name"},
      {{"--at", "2"}, "--at needs --screenshot FILE"},
      {{"--screenshot", "m.png", "--at", "-1"}, "--at expects a number of seconds"},
      {{"--headless", "--screenshot", "m.png"}, "--screenshot needs the window"},
      {{"--headless", "--bench-frames", "5"}, "--bench-frames needs the window"},
      {{"--fps-cap", "0"}, "--fps-cap expects a whole number from 1 up"},
      {{"--bench-frames", "5", "--screenshot", "m.png"}, "do not go together"},
  };
  for (const auto& c : cases) {
    ParsedOptions p = ParseOptions(c.args);
    std::string line = ::testing::PrintToString(c.args);
    EXPECT_FALSE(p.ok()) << line;
    // The search is for a substring, so rewording a message in ParseOptions breaks only the rows
    // that quote the changed words.
    EXPECT_NE(p.error.find(c.error), std::string::npos)
        << line << ": got \"" << p.error << "\", want \"" << c.error << "\"";
  }
}

}  // namespace
}  // namespace ps::app
