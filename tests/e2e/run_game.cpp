/*
 * Runs the game binary through the shell and turns the files it leaves into a GameRun. RunGame
 * writes the script into a fresh TempDir folder, waits for the process to end, reads the trace and
 * stderr back and deletes the folder. Find and All then search the parsed trace by event kind and
 * field values.
 */
#include "tests/e2e/run_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace ps::e2e {
namespace fs = std::filesystem;

namespace {
// The folders handed out, removed when the test process ends: tests keep a
// store across several runs, so none can go sooner.
struct HandedFolders {
  std::mutex lock;
  std::vector<fs::path> paths;
  ~HandedFolders() {
    std::error_code ignored;
    for (auto& p : paths) fs::remove_all(p, ignored);
  }
};
HandedFolders& Handed() {
  static HandedFolders folders;
  return folders;
}
}  // namespace

std::string TempDir() {
  // The process id keeps test processes running side by side apart, the counter keeps the folders
  // of one process apart.
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("parkshift-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  auto& handed = Handed();
  std::lock_guard hold(handed.lock);
  handed.paths.push_back(dir);
  return dir.string();
}

static bool Matches(const nlohmann::json& event, const nlohmann::json& match) {
  // The default `match` of Find and All is a null json, not an object, so it accepts every event
  // of the kind.
  if (!match.is_object()) return true;
  for (auto& [k, v] : match.items())
    if (!event.contains(k) || event[k] != v) return false;
  return true;
}

// The pointer leads into `trace`, so it is good only while this GameRun lives and its trace is
// unchanged.
const nlohmann::json* GameRun::Find(const std::string& ev, const nlohmann::json& match) const {
  for (auto& e : trace)
    if (e.value("ev", "") == ev && Matches(e, match)) return &e;
  return nullptr;
}

std::vector<const nlohmann::json*> GameRun::All(const std::string& ev,
                                                const nlohmann::json& match) const {
  std::vector<const nlohmann::json*> out;
  for (auto& e : trace)
    if (e.value("ev", "") == ev && Matches(e, match)) out.push_back(&e);
  return out;
}

GameRun RunGame(const std::string& script, const std::string& extraArgs, const std::string& prefs) {
  std::string dir = TempDir();
  std::string scriptPath = dir + "/run.script";
  std::string tracePath = dir + "/trace.jsonl";
  std::string errPath = dir + "/stderr.txt";
  std::ofstream(scriptPath) << script;
  std::string prefsPath = prefs.empty() ? dir + "/prefs.sqlite3" : prefs;
  std::string cmd = std::string(PARKSHIFT_BINARY_DIR) + "/app/parkshift --headless --prefs '" +
                    prefsPath + "' --script '" + scriptPath + "' --trace '" + tracePath + "' " +
                    extraArgs + " 2>'" + errPath + "' </dev/null";
  GameRun run;
  int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(tracePath);
  // A trace file that was never written gives an empty trace. A malformed line makes parse throw,
  // and the folder then waits for HandedFolders.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  run.stderrText = err.str();
  // The default store goes with the folder, so a test that needs it in a later run must pass its
  // own `prefs`.
  fs::remove_all(dir);
  return run;
}

}  // namespace ps::e2e
