// One run of the game from a command line: opens the store, applies the
// chosen level and vehicle, loads the first scene and runs frames until the
// run is told to end. Usable in-process, so tests can add their own scenes
// through runtime() before Run().
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "app/options.h"
#include "core/ad_page_host.h"
#include "core/game_services_sdk.h"
#include "core/prefs.h"
#include "core/runtime.h"

namespace ps {
class StbPictures;
class TestAdNetworks;
}

namespace ps::app {

class DesktopFront;
class ScriptPlayer;
class TraceFile;

// What Run() returns; main passes it on as the exit code.
enum ExitCode : int {
  kExitOk = 0,
  kExitTraceFailed = 1,  // the trace stopped taking lines mid-run
  kExitBadInput = 2,     // flags, script, scene or trace file
  kExitNoWindow = 3,     // no display for the window
};

class Session {
 public:
  // `out` takes the trace for "--trace -"; `err` the messages about bad input.
  explicit Session(Options options, std::ostream& out, std::ostream& err);
  explicit Session(Options options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Runtime& runtime() { return rt_; }
  // The test networks' ad pages; scripts put them up with `adpage` too.
  AdPageHost& adPages() { return *adPages_; }
  int Run();
  // Called after every frame; returning false ends the run (trace reason "autoplay").
  void SetFrameHook(std::function<bool(Runtime&)> hook) { frameHook_ = std::move(hook); }

 private:
  int Loop(ScriptPlayer& player, TraceFile* trace);

  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  // The store outlives the runtime: teardown hooks may still write to it.
  std::unique_ptr<Prefs> store_;
  std::unique_ptr<Prefs> tracingStore_;
  // Beside the prefs in the same file; they go before it.
  std::unique_ptr<NotificationSchedule> schedule_;
  std::unique_ptr<AnalyticsEvents> analyticsEvents_;
  std::unique_ptr<NotificationService> notifications_;  // the window's only
  // The physics world outlives the runtime too: components leave it on teardown.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Http> http_;
  // Downloads through http_; outlives the runtime, whose pages hold its pictures.
  std::unique_ptr<StbPictures> pictures_;
  // Outlives the runtime too: its screens and waits live in it.
  std::unique_ptr<GameServicesSdk> gameServices_;
  // The test ad networks outlive the runtime (the adapters in it hold their
  // ads) but are stopped before it goes.
  std::unique_ptr<TestAdNetworks> adNetworks_;
  Runtime rt_;
  std::unique_ptr<AdPageHost> adPages_;    // its pages live in rt_: it goes first
  std::unique_ptr<DesktopFront> desktop_;  // null when headless
  std::function<bool(Runtime&)> frameHook_;
};

}  // namespace ps::app
