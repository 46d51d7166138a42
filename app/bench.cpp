/*
 * Plays the levels several times through PlayWithAutopilot, gathers speed ratios for each level
 * and prints their medians as "key: value" lines, then a summary over all measured levels. Runs
 * are handled one after another in this process, so the peak memory printed last covers them all.
 * Without a usable run of level 1 it prints no figures and returns 1.
 */
#include "app/bench.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/session.h"
#include "scenes/placeholder_world.h"

namespace ps::app {
namespace {

// Runs of each level; the figures are their medians, as the machine the
// game is measured on is shared and busy.
constexpr int kRuns = 5;

// The number after the six characters of "VmHWM:" is in kB, so 204800 gives 200. The answer is 0
// when the file or the line is missing.
double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  return 0;
}

// Sorts its own copy, so the caller's order stays. An even count takes the mean of the middle two:
// {1, 2, 4, 8} gives 3. An empty list gives 0, as for a level with no bare Bullet times.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One entry per usable run. The three Bullet ratios can have fewer entries than the speeds, as a
// run without a bare replay time adds none.
struct LevelFigures {
  std::vector<double> framesSpeed, runSpeed, stepVsBullet, frameVsBullet, runVsBullet;
  bool completed = false;
};

AutoplayRun RunLevel(const Options& options, int level, std::ostream& err) {
  Options o = options;
  o.bench = false;
  o.autoplay = true;
  o.level = level;
  o.family = 1;
  o.vehicle = 1;
  // An empty path makes each run use a fresh throwaway store, so no run starts from another's
  // saved progress or touches the player's.
  o.prefsPath.clear();
  std::ostringstream quiet;  // the runs' own output is not the bench's
  return PlayWithAutopilot(o, quiet, err, /*replayBullet=*/true);
}

}  // namespace

int RunBench(const Options& options, std::ostream& out, std::ostream& err) {
  // One unmeasured run of level 1 first: files, caches and the allocator
  // warm up there rather than in level 1's figure.
  RunLevel(options, 1, err);
  std::map<int, LevelFigures> levels;
  int withoutRoute = 0;
  // Round by round over the levels, so a busy spell of the machine falls on
  // one run of many levels rather than on every run of one.
  for (int round = 0; round < kRuns; ++round) {
    for (int level = 1; level <= kLevelCount; ++level) {
      // A level with no figures after the first round is not tried again. This also keeps a level
      // without a route from being counted once per round.
      if (round > 0 && !levels.count(level)) continue;
      AutoplayRun run = RunLevel(options, level, err);
      if (run.outcome.reason == "no route") {
        ++withoutRoute;
        continue;
      }
      // Both wall times are divisors below; the frame time stays 0 when the level never started. A
      // run that failed or timed out in play still counts towards the speeds.
      if (run.exitCode != kExitOk || run.wallSeconds <= 0 || run.frameWallSeconds <= 0) continue;
      LevelFigures& f = levels[level];
      // One completed run is enough to count the level as completed.
      f.completed |= run.outcome.state == autopilot::Outcome::State::kCompleted;
      // Game seconds per wall second: 60 s of play in 2 s gives 30, and higher is faster.
      f.framesSpeed.push_back(run.frameSimSeconds / run.frameWallSeconds);
      f.runSpeed.push_back(run.simSeconds / run.wallSeconds);
      if (run.bareBulletSeconds > 0) {
        f.stepVsBullet.push_back(run.physicsSeconds / run.bareBulletSeconds);
        f.frameVsBullet.push_back(run.frameWallSeconds / run.bareBulletSeconds);
        f.runVsBullet.push_back(run.wallSeconds / run.bareBulletSeconds);
      }
    }
  }
  // This must come before levels[1] is read below, as operator[] would add an empty entry and
  // raise levels_measured.
  if (!levels.count(1)) {
    err << "parkshift: --bench needs a route for level 1\n";
    return 1;
  }

  double slowest = 0, worstStep = 0, worstFrame = 0, worstRun = 0;
  int slowestLevel = 0, completed = 0;
  for (const auto& [level, f] : levels) {
    const double frames = Median(f.framesSpeed), run = Median(f.runSpeed);
    const double step = Median(f.stepVsBullet), frame = Median(f.frameVsBullet),
                 whole = Median(f.runVsBullet);
    const std::string key = "level_" + std::to_string(level) + "_";
    out << key << "sim_speed_x_frames: " << frames << "\n";
    out << key << "sim_speed_x_run: " << run << "\n";
    out << key << "overhead_vs_bullet: " << step << "\n";
    out << key << "frame_vs_bullet: " << frame << "\n";
    out << key << "game_vs_bullet: " << whole << "\n";
    // Levels start at 1, so 0 means none has been taken yet. Lower speed is worse here, while for
    // the Bullet ratios further down the largest is the worst. Each worst value is sought
    // separately and may come from a different level.
    if (slowestLevel == 0 || frames < slowest) {
      slowest = frames;
      slowestLevel = level;
    }
    worstStep = std::max(worstStep, step);
    worstFrame = std::max(worstFrame, frame);
    worstRun = std::max(worstRun, whole);
    completed += f.completed;
  }
  out << "runs_per_level: " << kRuns << "\n";
  out << "sim_speed_x: " << Median(levels[1].runSpeed) << "\n";
  out << "sim_speed_x_frames: " << Median(levels[1].framesSpeed) << "\n";
  out << "sim_speed_x_min: " << slowest << "\n";
  out << "sim_speed_x_min_level: " << slowestLevel << "\n";
  out << "levels_measured: " << levels.size() << "\n";
  out << "levels_completed: " << completed << "\n";
  out << "levels_without_route: " << withoutRoute << "\n";
  out << "overhead_vs_bullet: " << worstStep << "\n";
  out << "frame_vs_bullet: " << worstFrame << "\n";
  out << "game_vs_bullet: " << worstRun << "\n";
  out << "method: medians of " << kRuns
      << " runs of each level, taken round by round; sim_speed_x_frames: game seconds per "
         "wall second from the frame the level started to the last, sim_speed_x_run: the "
         "same over the whole run (store, scene load, every frame, teardown); after each run "
         "the level's world as its first step found it is stepped again by bare Bullet in "
         "the same process, through the same steps with the car's recorded drive and the "
         "moving bodies' recorded poses; overhead_vs_bullet: the game's physics steps "
         "(sync, Bullet, overlaps, contacts, events with their handlers) over that, "
         "frame_vs_bullet: the level's frames over that, game_vs_bullet: the whole run "
         "over that; the unsuffixed figures are the worst level's\n";
  out << "peak_rss_mb: " << PeakRssMb() << "\n";
  return 0;
}

}  // namespace ps::app
