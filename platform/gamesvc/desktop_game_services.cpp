/*
 * Signs the player in, keeps scores and unlocks in the preferences and, when a server address is
 * set, exchanges them with the studio server. Authenticate either restores the remembered player
 * or opens a dialog whose buttons lead to Confirm or Cancel, which answer the caller. Reports go
 * to LocalRecords first and then to the server; lists come from the server, with the local records
 * as fallback or supplement. Requests are waited for by a routine on the services' canvas, so
 * callbacks may run long after the call that made them, or within it when no server is involved.
 */
#include "platform/gamesvc/desktop_game_services.h"

#include <random>
#include <set>

#include "core/log.h"
#include "core/routine.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "platform/gamesvc/local_records.h"
#include "platform/gamesvc/player_name.h"
#include "platform/gamesvc/service_screens.h"
#include "platform/gamesvc/studio_games.h"

namespace ps {
namespace {

constexpr const char* kPlayerKey = "GameServicesPlayer";
constexpr const char* kPlayerIdKey = "GameServicesPlayerId";
constexpr int kCanvasOrder = 900;  // over every scene's canvas and the ad pages' strip

// Runs the services' waits for the studio server; they end with it.
class GameServicesHost final : public Component {
 public:
  // Both parameters are taken by value so that they live in the coroutine's own frame; references
  // could dangle once the routine is suspended and its caller has returned.
  Routine Await(HttpRequestPtr request, std::function<void(const HttpRequest&)> then) {
    co_await WaitForRequest(request);
    then(*request);
  }
};

// A new player's id on the studio server: random, never shown.
std::string NewPlayerId() {
  // 24 digits of 4 bits each make 96 random bits. ValidPlayerId accepts exactly this form, so the
  // length and the alphabet must change in both places together.
  std::random_device device;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string id;
  for (int i = 0; i < 24; ++i) id.push_back("0123456789abcdef"[hex(device)]);
  return id;
}

// A stored id that fails here counts as none: the silent sign-in is refused and Confirm makes a
// new id, which is a new player to the server. Upper-case digits fail too.
bool ValidPlayerId(const std::string& id) {
  if (id.size() != 24) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

nlohmann::json ScoreRows(const std::vector<LeaderboardScore>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : rows)
    out.push_back(
        {{"rank", r.rank}, {"name", r.playerName}, {"score", r.score}, {"you", r.isLocalPlayer}});
  return out;
}

}  // namespace

DesktopGameServices::DesktopGameServices(Runtime& runtime, DesktopGameServicesSettings settings)
    : rt_(runtime), settings_(std::move(settings)) {
  // Reads settings_, since the parameter has already been moved from.
  defaultName_ = settings_.playerName.empty() ? gamesvc::DefaultPlayerName()
                                              : gamesvc::CleanPlayerName(settings_.playerName);
}

DesktopGameServices::~DesktopGameServices() = default;

void DesktopGameServices::Initialize(const GameServicesClientConfig&) {
  // The desktop asks for no e-mail or tokens: the studio server knows a
  // player by the id made at the first sign-in.
  if (debugLog_) log::Debug("game services: client configured");
}

// The host component is added along with the canvas because Await looks it up here. An empty
// reference builds both anew.
GameObject& DesktopGameServices::Canvas() {
  if (GameObject* c = canvas_.get()) return *c;
  GameObject& c = rt_.CreateObject("GameServicesCanvas");
  c.AddComponent<ps::Canvas>().sortOrder = kCanvasOrder;
  c.AddComponent<GameServicesHost>();
  rt_.DontDestroyOnLoad(c);
  canvas_ = &c;
  return c;
}

// `then` is called for failed requests as well as successful ones, so each callback has to test
// succeeded() before it reads the body.
void DesktopGameServices::Await(HttpRequestPtr request,
                                std::function<void(const HttpRequest&)> then) {
  auto* host = Canvas().GetComponent<GameServicesHost>();
  host->StartRoutine(host->Await(std::move(request), std::move(then)));
}

// Logs the first failure and stays quiet about later ones. The flag also picks the note that
// ShowLeaderboardUI puts with its rows.
void DesktopGameServices::ServerUnreachable(const HttpRequest& request) {
  if (warnedOffline_) return;
  warnedOffline_ = true;
  log::Debug("game services: the studio server did not answer (" + request.error() +
             "); scores and achievements are kept on this computer");
}

void DesktopGameServices::Authenticate(bool interactive, Done done) {
  if (authenticated_) {
    done(true);
    return;
  }
  const std::string remembered = rt_.prefs().GetString(kPlayerKey);
  const std::string rememberedId = rt_.prefs().GetString(kPlayerIdKey);
  // The silent path never opens a dialog. It needs both a name and a valid id; with a name alone
  // it answers false, and a later interactive call offers that name again.
  if (!interactive) {
    const bool ok = !remembered.empty() && ValidPlayerId(rememberedId);
    if (ok) {
      authenticated_ = true;
      playerName_ = gamesvc::CleanPlayerName(remembered);
      playerId_ = rememberedId;
    }
    trace::Emit("gamesvc", {{"op", "signin"}, {"result", ok ? "remembered" : "none"}});
    done(ok);
    return;
  }
  // The second caller is refused at once, while the first one's callback stays with the open
  // dialog.
  if (dialog_) {  // one question at a time
    done(false);
    return;
  }
  CloseScreen();
  const std::string name = remembered.empty() ? defaultName_ : gamesvc::CleanPlayerName(remembered);
  // Both buttons share the one callback, and whichever is pressed first answers it.
  auto shared = std::make_shared<Done>(std::move(done));
  dialog_ = &gamesvc::BuildSignInDialog(
      Canvas(), name, [this, shared] { Confirm(*shared); }, [this, shared] { Cancel(*shared); });
  trace::Emit("gamesvc", {{"op", "signin"}, {"result", "asked"}, {"name", name}});
}

// The callback is taken by value because the button closures that hold the shared one belong to
// the dialog, which is destroyed before the callback runs.
void DesktopGameServices::Confirm(Done done) {
  GameObject* dialog = dialog_.get();
  // With the dialog gone its question has been answered, so a repeated press must not answer
  // again.
  if (!dialog) return;
  std::string name = defaultName_;
  // Takes the name as the dialog shows it, before the dialog is destroyed; without the label the
  // default name stands.
  if (GameObject* label = dialog->FindChild("gsPlayerName"))
    name = gamesvc::CleanPlayerName(label->GetComponent<Text>()->text);
  rt_.Destroy(*dialog);
  dialog_ = nullptr;
  std::string id = rt_.prefs().GetString(kPlayerIdKey);
  // A valid id is kept even when the name differs, so the server goes on seeing the same player.
  if (!ValidPlayerId(id)) id = NewPlayerId();
  {
    // Name and id belong together, as the silent sign-in needs both. The block closes the batch
    // before the caller is told of the sign-in.
    PrefsBatch batch(rt_.prefs());
    rt_.prefs().SetString(kPlayerKey, name);
    rt_.prefs().SetString(kPlayerIdKey, id);
  }
  authenticated_ = true;
  playerName_ = name;
  playerId_ = id;
  trace::Emit("gamesvc", {{"op", "signin"}, {"result", "confirmed"}, {"name", name}});
  done(true);
}

// Leaves the preferences as they were, so the next interactive call can ask again.
void DesktopGameServices::Cancel(Done done) {
  GameObject* dialog = dialog_.get();
  if (!dialog) return;
  rt_.Destroy(*dialog);
  dialog_ = nullptr;
  trace::Emit("gamesvc", {{"op", "signin"}, {"result", "cancelled"}});
  done(false);
}

void DesktopGameServices::ReportScore(long long score, const std::string& leaderboardId,
                                      Done done) {
  // A score of 0 is accepted; a negative one, an empty board or a signed-out player is refused
  // before anything is stored.
  if (!authenticated_ || score < 0 || leaderboardId.empty()) {
    done(false);
    return;
  }
  gamesvc::LocalRecords(rt_.prefs()).AddScore(leaderboardId, playerName_, score);
  if (!ServerConfigured()) {
    trace::Emit("gamesvc", {{"op", "score"}, {"score", score}, {"store", "local"}});
    done(true);
    return;
  }
  gamesvc::StudioGames server{settings_.serverUrl, settings_.appId};
  // With a server set, the answer tells whether the server took the score. False does not undo
  // AddScore above, which has already run.
  Await(server.SubmitScore(rt_.http(), leaderboardId, playerId_, playerName_, score),
        [this, score, done](const HttpRequest& r) {
          if (!r.succeeded()) ServerUnreachable(r);
          trace::Emit(
              "gamesvc",
              {{"op", "score"}, {"score", score}, {"store", r.succeeded() ? "server" : "local"}});
          done(r.succeeded());
        });
}

void DesktopGameServices::LoadScores(const std::string& leaderboardId,
                                     std::function<void(std::vector<LeaderboardScore>)> done) {
  // Holds its own copy of the board's id because it may run after this call has returned. When
  // signed out it passes an empty name, so that no named row is marked as the player's.
  auto local = [this, leaderboardId] {
    return gamesvc::LocalRecords(rt_.prefs())
        .TopScores(leaderboardId, authenticated_ ? playerName_ : "", gamesvc::kTopScores);
  };
  if (!ServerConfigured() || !authenticated_) {
    done(local());
    return;
  }
  gamesvc::StudioGames server{settings_.serverUrl, settings_.appId};
  Await(server.TopScores(rt_.http(), leaderboardId, playerId_),
        [this, local, done](const HttpRequest& r) {
          std::optional<std::vector<LeaderboardScore>> rows;
          if (r.succeeded()) rows = gamesvc::ReadTopScores(r.body());
          // No rows means either no answer or an answer that cannot be read. The two are logged
          // differently, but both show the local scores.
          if (!rows) {
            if (r.succeeded())
              log::ErrorOnce("gamesvc.scores",
                             "game services: the studio server's scores cannot be read");
            else
              ServerUnreachable(r);
            done(local());
            return;
          }
          done(*rows);
        });
}

void DesktopGameServices::ReportProgress(const std::string& achievementId, double progress,
                                         Done done) {
  bool known = false;
  // Ids outside the settings are refused, so an empty achievement list refuses everything.
  for (const auto& a : settings_.achievements) known |= a.id == achievementId;
  if (!authenticated_ || !known) {
    done(false);
    return;
  }
  // Partial progress is answered with true but not stored: 99 leaves the achievement locked, 100
  // unlocks it.
  if (progress < 100) {  // achievements here are all or nothing
    done(true);
    return;
  }
  gamesvc::LocalRecords(rt_.prefs()).Unlock(achievementId);
  if (!ServerConfigured()) {
    trace::Emit("gamesvc", {{"op", "unlock"}, {"id", achievementId}, {"store", "local"}});
    done(true);
    return;
  }
  gamesvc::StudioGames server{settings_.serverUrl, settings_.appId};
  Await(server.Unlock(rt_.http(), achievementId, playerId_), [this, achievementId,
                                                              done](const HttpRequest& r) {
    if (!r.succeeded()) ServerUnreachable(r);
    trace::Emit(
        "gamesvc",
        {{"op", "unlock"}, {"id", achievementId}, {"store", r.succeeded() ? "server" : "local"}});
    done(r.succeeded());
  });
}

// Only this computer's are reset; the studio server keeps what it was told.
void DesktopGameServices::ResetAchievements(Done done) {
  // Needs no sign-in. LoadAchievements merges in the server's list, so an achievement can still
  // show as unlocked after this.
  gamesvc::LocalRecords(rt_.prefs()).ResetAchievements();
  done(true);
}

void DesktopGameServices::LoadAchievements(
    std::function<void(std::vector<AchievementState>)> done) {
  // An achievement is unlocked if either side says so: with one id from the server and another
  // from this computer, both show. The rows follow the settings' order, and server ids not listed
  // there are dropped.
  auto states = [this](const std::set<std::string>& fromServer) {
    gamesvc::LocalRecords local(rt_.prefs());
    std::vector<AchievementState> out;
    for (const auto& a : settings_.achievements)
      out.push_back({a.id, a.title, fromServer.count(a.id) > 0 || local.Unlocked(a.id)});
    return out;
  };
  if (!ServerConfigured() || !authenticated_) {
    done(states({}));
    return;
  }
  gamesvc::StudioGames server{settings_.serverUrl, settings_.appId};
  Await(server.Achievements(rt_.http(), playerId_), [this, states, done](const HttpRequest& r) {
    std::optional<std::vector<std::string>> ids;
    if (r.succeeded()) ids = gamesvc::ReadUnlocked(r.body());
    // Failure is not a way out here: the empty set below goes through the same merge and leaves
    // the local unlocks.
    if (!ids) {
      if (r.succeeded())
        log::ErrorOnce("gamesvc.achievements",
                       "game services: the studio server's achievements cannot be read");
      else
        ServerUnreachable(r);
    }
    done(states(ids ? std::set<std::string>(ids->begin(), ids->end()) : std::set<std::string>{}));
  });
}

void DesktopGameServices::CloseScreen() {
  if (GameObject* s = screen_.get()) rt_.Destroy(*s);
  screen_ = nullptr;
}

void DesktopGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  // The sign-in dialog has precedence, so a request to show a screen is dropped while it is open.
  if (dialog_) return;
  CloseScreen();
  GameObject& screen = gamesvc::BuildLeaderboardScreen(Canvas(), [this] { CloseScreen(); });
  screen_ = &screen;
  // The callback keeps its own reference instead of reading screen_. If the player closes this
  // screen and opens another before the server answers, the late rows find nothing here and do not
  // land in the wrong screen.
  ObjectRef shown = &screen;
  LoadScores(leaderboardId, [this, shown](std::vector<LeaderboardScore> rows) {
    GameObject* s = shown.get();
    if (!s) return;
    std::string note = !authenticated_                         ? "Sign in to put your scores here."
                       : ServerConfigured() && !warnedOffline_ ? "The studio's leaderboard."
                                                               : "Scores kept on this computer.";
    gamesvc::FillLeaderboard(*s, rows, note);
    trace::Emit("gamesvc", {{"op", "leaderboard"}, {"rows", ScoreRows(rows)}});
  });
}

void DesktopGameServices::ShowAchievementsUI() {
  if (dialog_) return;
  CloseScreen();
  GameObject& screen = gamesvc::BuildAchievementsScreen(Canvas(), [this] { CloseScreen(); });
  screen_ = &screen;
  // Set before LoadAchievements is called, because without a server its callback runs inside that
  // call.
  ObjectRef shown = &screen;
  LoadAchievements([this, shown](std::vector<AchievementState> rows) {
    GameObject* s = shown.get();
    if (!s) return;
    std::size_t unlocked = 0;
    nlohmann::json traced = nlohmann::json::array();
    for (const auto& a : rows) {
      unlocked += a.unlocked;
      traced.push_back({{"id", a.id}, {"title", a.title}, {"unlocked", a.unlocked}});
    }
    std::string note =
        std::to_string(unlocked) + " of " + std::to_string(rows.size()) + " unlocked";
    if (!authenticated_) note += ". Sign in to earn them.";
    gamesvc::FillAchievements(*s, rows, note);
    trace::Emit("gamesvc", {{"op", "achievements"}, {"rows", traced}});
  });
}

}  // namespace ps
