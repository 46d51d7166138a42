// Runs the real executable headless with a script and reads back its trace.
#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ps::e2e {

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> trace;
  std::string stderrText;

  // The first event of kind `ev` whose fields include `match`, or null.
  const nlohmann::json* Find(const std::string& ev, const nlohmann::json& match = {}) const;
  std::vector<const nlohmann::json*> All(const std::string& ev,
                                         const nlohmann::json& match = {}) const;
};

// Writes `script` to a file, runs `parkshift --headless` with it, a fresh
// store in a temp folder (unless `prefs` names one) and `extraArgs`.
GameRun RunGame(const std::string& script, const std::string& extraArgs = "",
                const std::string& prefs = "");

// A fresh folder, removed when the test process ends.
std::string TempDir();

// The studio's address as scripts/play.sh hands it to the game, for the
// runs made while it lives.
class StudioUrl {
 public:
  explicit StudioUrl(const std::string& origin) {
    setenv("PARKSHIFT_STUDIO_URL", origin.c_str(), 1);
  }
  ~StudioUrl() { unsetenv("PARKSHIFT_STUDIO_URL"); }
  StudioUrl(const StudioUrl&) = delete;
  StudioUrl& operator=(const StudioUrl&) = delete;
};

}  // namespace ps::e2e
