// The command line of the parkshift executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ps::app {

// Runs are repeatable unless told otherwise: every run draws the same
// random numbers until --seed says differently.
inline constexpr std::uint64_t kDefaultSeed = 1;

struct Options {
  bool help = false;
  bool headless = false;
  std::string prefsPath;      // empty: the default store
  std::string settingsPath;   // empty: content/settings.json
  std::string adProfilePath;  // empty: the test ad networks' defaults
  std::string deviceOs;       // empty: this machine's description
  std::string appVersion;     // empty: the project's version
  std::string playerName;     // offered at sign-in; empty: the computer's user name
  std::uint64_t seed = kDefaultSeed;
  std::string scriptPath;  // empty: no script
  std::string tracePath;   // empty: no trace; "-": standard output
  std::optional<double> quitAfter;
  std::string scene;  // empty: the game's first scene
  std::optional<int> level;
  std::optional<int> family;
  std::optional<int> vehicle;
  // The window's own flags.
  std::optional<int> fpsCap;
  std::string screenshotPath;  // empty: no screenshot
  std::optional<double> screenshotAt;
  std::optional<int> benchFrames;
  // Headless play by the autopilot, and the simulation benchmark.
  bool autoplay = false;
  bool bench = false;

  bool operator==(const Options&) const = default;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the line was good
  bool ok() const { return error.empty(); }
};

// `args` is the command line without the program name. Accepts "--flag value"
// and "--flag=value".
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The --help text, one line per flag.
std::string Usage();

}  // namespace ps::app
