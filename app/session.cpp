#include "app/session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <utility>

#include "app/desktop_front.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/trace_file.h"
#include "app/tracing_prefs.h"
#include "core/random.h"
#include "core/trace.h"
#include "data/game_data.h"
#include "levelfile/content.h"
#include "platform/adpages/ad_pages.h"
#include "platform/adsim/test_networks.h"
#include "platform/desktop/input_bindings.h"
#include "platform/desktop/sound_synth.h"
#include "platform/gamesvc/achievement_titles.h"
#include "platform/gamesvc/desktop_game_services.h"
#include "platform/http/curl_http.h"
#include "platform/notify/dbus_notifications.h"
#include "platform/physics/bullet_physics.h"
#include "platform/pictures/stb_pictures.h"
#include "platform/store/prefs_path.h"
#include "platform/store/sqlite_events.h"
#include "platform/store/sqlite_prefs.h"
#include "platform/store/sqlite_schedule.h"
#include "scenes/scenes.h"

namespace ps::app {
namespace {

// The built-in addresses' scheme, host and port replaced by `origin`
// ("http://127.0.0.1:PORT"), their paths kept.
std::string WithOrigin(const std::string& url, const std::string& origin) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto path = url.find('/', scheme + 3);
  return origin + (path == std::string::npos ? "" : url.substr(path));
}

void UseStudioServer(BuiltInSettings& settings, const std::string& origin) {
  settings.xmlUrlAndroid = WithOrigin(settings.xmlUrlAndroid, origin);
  settings.imagePathUrl = WithOrigin(settings.imagePathUrl, origin);
  settings.gameServicesUrl = WithOrigin(settings.gameServicesUrl, origin);
  settings.analyticsUrl = WithOrigin(settings.analyticsUrl, origin);
  settings.remoteValuesUrl = WithOrigin(settings.remoteValuesUrl, origin);
}

std::unique_ptr<GameServicesSdk> MakeGameServices(Runtime& rt, const BuiltInSettings& settings,
                                                  const std::string& playerName) {
  DesktopGameServicesSettings s;
  s.serverUrl = settings.gameServicesUrl;
  s.appId = settings.appId;
  s.playerName = playerName;
  const auto titles = gamesvc::LoadAchievementTitles(ContentDir() + "/achievements.json");
  for (std::size_t i = 0; i < titles.size(); ++i)
    s.achievements.push_back({settings.googleAchievementIDs[i], titles[i]});
  return std::make_unique<DesktopGameServices>(rt, std::move(s));
}

constexpr float kStep = 1.0f / 60.0f;
constexpr double kTimeSlack = 1e-6;

// Asked before the run so a bad path fails at once; a file the probe
// created goes again, so a run that never reaches the shot leaves nothing.
bool CanCreateFile(const std::string& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  bool ok = std::ofstream(path, std::ios::binary | std::ios::app).good();
  if (ok && !existed) std::filesystem::remove(path, ec);
  return ok;
}

}  // namespace

Session::Session(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
  random::Seed(options_.seed);
  physics_ = std::make_unique<BulletPhysics>();
  rt_.SetPhysics(physics_.get());
  http_ = std::make_unique<CurlHttp>();
  rt_.SetHttp(http_.get());
  pictures_ = std::make_unique<StbPictures>(*http_);
  rt_.SetPictures(pictures_.get());
  if (!options_.deviceOs.empty()) rt_.platform().SetOperatingSystem(options_.deviceOs);
  if (!options_.appVersion.empty()) rt_.platform().SetAppVersion(options_.appVersion);
  // A bad --settings file is logged and the packaged one used instead.
  const std::string packaged = ContentDir() + "/settings.json";
  BuiltInSettings settings = LoadBuiltInSettings(
      options_.settingsPath.empty() ? packaged : options_.settingsPath, packaged);
  // scripts/play.sh serves the studio's files on a port of its choosing.
  if (const char* studio = std::getenv("PARKSHIFT_STUDIO_URL"); studio && *studio)
    UseStudioServer(settings, studio);
  gameServices_ = MakeGameServices(rt_, settings, options_.playerName);
  adPages_ = MakeAdPageHost(rt_);
  // The desktop's ad networks are the test ones, showing the game's pages.
  const AdProfile profile =
      options_.adProfilePath.empty() ? AdProfile{} : LoadAdProfile(options_.adProfilePath);
  adNetworks_ = std::make_unique<TestAdNetworks>(
      rt_, *adPages_, profile, std::set<std::string>{settings.googleAndroidvideoId});
  RegisterScenes(rt_, settings,
                 {adNetworks_->admob(), adNetworks_->videoAds(), gameServices_.get()});
}

Session::Session(Options options) : Session(std::move(options), std::cout, std::cerr) {}

// Nothing may reach the adapters or the pages once they start going.
Session::~Session() {
  if (adNetworks_) adNetworks_->Stop();
}

int Session::Run() {
  const std::string scene = options_.scene.empty() ? kFirstScene : options_.scene;
  if (!rt_.scenes().Has(scene)) {
    err_ << "parkshift: no scene named '" << scene << "'; the scenes are";
    const char* sep = " ";
    for (const std::string& name : rt_.scenes().Names()) err_ << std::exchange(sep, ", ") << name;
    err_ << "\n";
    return kExitBadInput;
  }

  ParsedScript script;
  if (!options_.scriptPath.empty()) {
    std::string why;
    auto text = ReadTextFile(options_.scriptPath, kMaxScriptBytes, why);
    if (!text) {
      err_ << options_.scriptPath << ": cannot read the script: " << why << "\n";
      return kExitBadInput;
    }
    script = ParseScript(*text);
    if (script.error) {
      err_ << options_.scriptPath;
      if (script.error->line > 0) err_ << ":" << script.error->line;
      err_ << ": " << script.error->reason << "\n";
      return kExitBadInput;
    }
  }

  std::unique_ptr<TraceFile> trace;
  std::optional<TraceRecording> recording;
  if (!options_.tracePath.empty()) {
    std::string error;
    trace = TraceFile::Open(options_.tracePath, out_, error);
    if (!trace) {
      err_ << "parkshift: cannot write the trace to " << options_.tracePath << ": " << error
           << "\n";
      return kExitBadInput;
    }
    recording.emplace(*trace);
  }

  if (!options_.screenshotPath.empty() && !CanCreateFile(options_.screenshotPath)) {
    err_ << "parkshift: cannot write the screenshot to " << options_.screenshotPath << "\n";
    return kExitBadInput;
  }
  // A path given by hand that cannot hold the store is a typing error, not a
  // reason to play a whole session that saves nothing.
  if (!options_.prefsPath.empty()) {
    const std::string problem = PrefsPathProblem(options_.prefsPath);
    if (!problem.empty()) {
      err_ << "parkshift: cannot keep progress in " << options_.prefsPath << ": " << problem
           << "\n";
      return kExitBadInput;
    }
  }
  if (!options_.headless) {
    std::string why;
    desktop_ = DesktopFront::Open(options_, rt_, out_, &why);
    if (!desktop_) {
      // The autopilot is mostly run headless; say so rather than ask for a window.
      if (options_.autoplay && options_.screenshotPath.empty())
        err_ << "parkshift: --autoplay without --headless plays in the game window, which "
                "cannot open ("
             << why << ").\n"
             << "  Add --headless to play without a window, or run under xvfb-run -a.\n";
      else
        err_ << "parkshift: cannot open the game window (" << why << ").\n"
             << "  With no display, play under a virtual one:  xvfb-run -a parkshift ...\n"
             << "  or run without a window:                   parkshift --headless ...\n";
      return kExitNoWindow;
    }
  }
  // The same clip lengths with or without a sound device.
  synth::RegisterClipLengths();

  auto store =
      SqlitePrefs::Open(options_.prefsPath.empty() ? DefaultPrefsPath() : options_.prefsPath);
  schedule_ = std::make_unique<SqliteNotificationSchedule>(*store);
  analyticsEvents_ = std::make_unique<SqliteAnalyticsEvents>(*store);
  store_ = std::move(store);
  tracingStore_ = std::make_unique<TracingPrefs>(*store_);
  rt_.SetPrefs(tracingStore_.get());
  rt_.SetNotificationSchedule(schedule_.get());
  rt_.SetAnalyticsEvents(analyticsEvents_.get());
  // Headless runs (tests, CI) keep and trace the schedule but show nothing
  // on the desktop of whoever runs them.
  if (desktop_) {
    notifications_ = DbusNotifications::Connect();
    rt_.SetNotifications(notifications_.get());
  }

  // As the menu would have stored them before starting a level.
  if (options_.level) GameData::SetLevel(*options_.level);
  if (options_.family) GameData::SetCarMode(*options_.family);
  if (options_.vehicle) GameData::SetVehicleNo(*options_.vehicle);

  rt_.scenes().LoadNow(scene);

  ScriptPlayer player(std::move(script.actions), LoadInputBindings(KeyBindingsPath()));
  player.SetAdPages(adPages_.get());
  return Loop(player, trace.get());
}

int Session::Loop(ScriptPlayer& player, TraceFile* trace) {
  std::string reason;
  for (;;) {
    if (trace && trace->failed()) {
      err_ << "parkshift: cannot write the trace to " << trace->path() << "\n";
      return kExitTraceFailed;
    }
    const float step = desktop_ ? desktop_->BeginFrame(rt_) : kStep;
    const double now = rt_.clock().unscaledTime;
    if (rt_.platform().quitRequested()) {
      reason = "game";
      break;
    }
    if (options_.quitAfter && now + kTimeSlack >= *options_.quitAfter) {
      reason = "quit-after";
      break;
    }
    // The clock adds the step as a float; the coming frame's time is exactly this.
    if (!player.RunDue(rt_, now + static_cast<double>(step))) {
      reason = "script";
      break;
    }
    if (rt_.platform().quitRequested()) continue;  // a scripted click quit the game
    // Headless frames take no wall time; while a request is out each lasts
    // up to its step, so time limits and answers meet as in the window.
    // A window's run to a screenshot runs its frames ahead as fast too.
    if (!desktop_ || !options_.screenshotPath.empty()) {
      http_->WaitForActivity(step);
      pictures_->WaitForDecodes(step);
    }
    rt_.Tick(step);
    // The ad networks' events come on threads of their own; what this frame
    // set off is raised before the next one, so runs repeat.
    adNetworks_->Settle();
    player.AfterFrame(rt_);
    if (frameHook_ && !frameHook_(rt_)) {
      reason = "autoplay";
      break;
    }
    if (desktop_ && !desktop_->EndFrame(rt_)) {
      reason = desktop_->endReason();
      break;
    }
  }
  trace::Emit("end", {{"reason", reason}, {"frames", rt_.clock().frameCount}});
  if (desktop_ && !desktop_->failure().empty()) {
    err_ << "parkshift: " << desktop_->failure() << "\n";
    return kExitTraceFailed;
  }
  if (trace && trace->failed()) {
    err_ << "parkshift: cannot write the trace to " << trace->path() << "\n";
    return kExitTraceFailed;
  }
  return kExitOk;
}

}  // namespace ps::app
