#include "app/autoplay.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "app/session.h"
#include "autopilot/autopilot.h"
#include "autopilot/route.h"
#include "level/game_manager.h"
#include "platform/physics/bullet_physics.h"
#include "scenes/level_loader.h"
#include "scenes/vehicle_catalog.h"

namespace ps::app {
namespace {

namespace fs = std::filesystem;

constexpr double kGraceSeconds = 60;  // past the level's time, in case no panel ever opens

// Where a throwaway store goes: memory-backed when the system has such a
// folder, as the store syncs to disk on every commit and nothing here needs
// to outlive the run.
fs::path ThrowawayFolder() {
  std::error_code ignored;
  const fs::path shm = "/dev/shm";
  if (fs::is_directory(shm, ignored) && access(shm.c_str(), W_OK | X_OK) == 0) return shm;
  return fs::temp_directory_path();
}

// A fresh store, removed with the folder that holds it.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (ThrowawayFolder() / "parkshift-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
  }
  ~TempStore() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path() const { return (fs::path(dir_) / "prefs.sqlite3").string(); }

 private:
  std::string dir_;
};

}  // namespace

AutoplayRun PlayWithAutopilot(Options options, std::ostream& out, std::ostream& err,
                              bool replayBullet) {
  AutoplayRun run;
  const int level = options.level.value_or(1);
  autopilot::RouteRead read = autopilot::LoadRoute(ContentDir(), level);
  if (!read.ok()) {
    err << "parkshift: " << read.error << "\n";
    run.outcome = autopilot::Outcome::Failed("no route");
    return run;
  }

  // The scene builds the level from what was just read: one read a run.
  HandedLevel handed(std::move(*read.level));

  std::optional<TempStore> temp;
  if (options.prefsPath.empty()) options.prefsPath = temp.emplace().path();
  options.scene = "InGame";
  if (!options.family) options.family = 1;
  if (!options.vehicle) options.vehicle = 1;

  Session session(options, out, err);
  autopilot::Autopilot* pilot = nullptr;
  const double limit = GameManager::LevelTimeFor(level) + kGraceSeconds;
  bool pastLimit = false;
  BulletPhysics* physics = nullptr;
  using Clock = std::chrono::steady_clock;
  Clock::time_point framesFrom, framesTo;
  double simFrom = 0;
  session.SetFrameHook([&](Runtime& rt) {
    // The level controller is there once the scene is built; the frames,
    // the steps and the recording are measured from then on.
    if (!pilot && GameManager::instance) {
      pilot = &rt.CreateObject("Autopilot").AddComponent<autopilot::Autopilot>();
      pilot->route = read.route;
      if ((physics = dynamic_cast<BulletPhysics*>(rt.physics()))) {
        physics->TimeSteps(true);
        if (replayBullet) physics->RecordForReplay();
      }
      framesFrom = Clock::now();
      simFrom = rt.clock().unscaledTime;
    }
    run.simSeconds = rt.clock().unscaledTime;
    if (pilot) {
      framesTo = Clock::now();
      run.frameSimSeconds = run.simSeconds - simFrom;
    }
    // A --screenshot still to come is taken after the end (the completion
    // panel): the shot ends the run.
    if (pilot && pilot->outcome().decided() && options.screenshotPath.empty()) return false;
    pastLimit = rt.clock().unscaledTime >= limit;
    return !pastLimit;
  });
  const auto start = std::chrono::steady_clock::now();
  run.exitCode = session.Run();
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (pilot) run.frameWallSeconds = std::chrono::duration<double>(framesTo - framesFrom).count();
  if (physics) {
    run.physicsSeconds = physics->stepTimes().total;
    run.bulletSeconds = physics->stepTimes().bullet;
    run.handlerSeconds = physics->stepTimes().handlers;
    run.bareBulletSeconds = physics->ReplayBare();
  }
  if (pilot && pilot->outcome().decided())
    run.outcome = pilot->outcome();
  else if (pastLimit)
    run.outcome = autopilot::Outcome::Failed(pilot ? "time out" : "the level did not start");
  else  // ended first by the run's own options (--quit-after, a screenshot) or the window
    run.outcome = autopilot::Outcome::Stopped(static_cast<float>(run.simSeconds));
  return run;
}

int RunAutoplay(const Options& options, std::ostream& out, std::ostream& err) {
  AutoplayRun run = PlayWithAutopilot(options, out, err);
  // A run that played says how it went, even when it then failed on its
  // own (a screenshot whose time came after the level ended).
  const bool played = run.exitCode == kExitOk || run.exitCode == kExitTraceFailed;
  if (played) out << autopilot::OutcomeLine(options.level.value_or(1), run.outcome) << "\n";
  if (run.exitCode != kExitOk) return run.exitCode;
  return run.outcome.state == autopilot::Outcome::State::kFailed ? 1 : kExitOk;
}

}  // namespace ps::app
