/*
 * Runs JFirebaseManager against a scripted SDK, from the dependency check at start-up through the
 * delayed fetch of remote values to events and push messages. The manager gets its SDK through a
 * plain pointer and waits about a second of game time before it sets the defaults, fetches and
 * subscribes to messages, so tests run the game past that point before they look at any of these.
 * Events are checked twice, in the SDK's own list and in the trace, whose sink the fixture sets
 * and clears.
 */
#include "services/j_firebase_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/analytics_sdk.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

// An SDK that answers as scripted and records what it was asked.
class ScriptedAnalyticsSdk : public AnalyticsSdk {
 public:
  // What the dependency check answers: with 0 the manager starts the default app, with 2 it logs
  // an error instead.
  int status = 0;
  bool fetchSucceeds = true;
  bool answerFetch = true;  // false: the fetch stays out until Answer()

  int checks = 0, defaultApps = 0, activations = 0;
  // The expiration passed with each fetch, in order, so the size is also the number of fetches.
  std::vector<double> fetches;
  std::map<std::string, nlohmann::json> defaults;
  struct Event {
    std::string name;
    std::optional<AnalyticsParam> param;
  };
  std::vector<Event> events;

  int CheckAndFixDependencies() override {
    ++checks;
    return status;
  }
  void StartDefaultApp() override { ++defaultApps; }
  void SetRemoteDefaults(const std::map<std::string, nlohmann::json>& d) override { defaults = d; }
  void FetchRemote(double expiration, std::function<void(bool)> done) override {
    fetches.push_back(expiration);
    // The callback is stored before it can be answered, so an immediate answer and a later one
    // take the same path through Answer().
    pending_ = std::move(done);
    if (answerFetch) Answer();
  }
  void Answer() {
    // The callback is moved to a local first, so a fetch started from inside it can store a new
    // one without overwriting the function that is running. With no fetch made yet the function is
    // empty and nothing is called.
    if (auto done = std::move(pending_)) done(fetchSucceeds);
  }
  void ActivateFetched() override { ++activations; }
  // Reads from the defaults that were set. A fetch brings no values of its own here.
  std::optional<nlohmann::json> GetRemote(const std::string& key) const override {
    auto it = defaults.find(key);
    return it == defaults.end() ? std::nullopt : std::optional(it->second);
  }
  void LogEvent(const std::string& name, const std::optional<AnalyticsParam>& p) override {
    events.push_back({name, p});
  }

 private:
  std::function<void(bool)> pending_;
};

class FirebaseTest : public ::testing::Test {
 protected:
  FirebaseTest() {
    trace::SetSink([this](const nlohmann::json& j) {
      if (j["ev"] == "analytics") traced.push_back({j["name"], j["params"]});
    });
    // An empty scene, there only to be loaded over the manager's own.
    game.rt().scenes().Register("Other", [](Runtime&) {});
  }
  ~FirebaseTest() override { trace::SetSink(nullptr); }
  JFirebaseManager& Start() {
    GameObject& o = game.rt().CreateObject("JFirebaseManager");
    // Kept inactive until `sdk` is set, because the manager checks dependencies as soon as it is
    // switched on.
    o.SetActive(false);
    auto& m = o.AddComponent<JFirebaseManager>();
    m.sdk = &sdk;
    o.SetActive(true);
    return m;
  }

  TestGame game;
  ScriptedAnalyticsSdk sdk;
  std::vector<std::pair<std::string, nlohmann::json>> traced;
};

TEST_F(FirebaseTest, StartUpByDependencyStatus) {
  struct Case {
    int status;
    int defaultApps;
    int errorLines;
  };
  // Status 2 expects two error lines because both dependency checks report it.
  for (const Case& c : {Case{0, 1, 0}, Case{2, 0, 2}}) {
    SCOPED_TRACE(c.status);
    TestGame fresh;
    ScriptedAnalyticsSdk s;
    s.status = c.status;
    log::Capture capture;
    GameObject& o = fresh.rt().CreateObject("JFirebaseManager");
    o.SetActive(false);
    auto& m = o.AddComponent<JFirebaseManager>();
    m.sdk = &s;
    o.SetActive(true);
    EXPECT_EQ(JFirebaseManager::instance, &m);
    EXPECT_EQ(s.checks, 2) << "the check, then crash reporting's own";
    EXPECT_EQ(s.defaultApps, c.defaultApps);
    EXPECT_EQ(capture.Count("Could not resolve all Firebase dependencies: 2"), c.errorLines);
    EXPECT_TRUE(s.fetches.empty()) << "remote values wait a second";
    // 0.9 s and then 0.2 s more bracket the one-second wait: nothing at 0.9, everything at 1.1.
    fresh.Run(0.9f);
    EXPECT_TRUE(s.fetches.empty());
    EXPECT_EQ(s.tokenReceived.size(), 0u);
    fresh.Run(0.2f);
    // These hold for status 2 as well: a failed dependency check stops the default app but not the
    // remote values or the subscriptions.
    EXPECT_EQ(s.fetches, std::vector<double>{0}) << "fetched at once, no cache";
    EXPECT_EQ(s.defaults, (std::map<std::string, nlohmann::json>{{"propertyname_int", 3}}));
    // The size of an event here is its number of subscribers, so one means the manager subscribed
    // once.
    EXPECT_EQ(s.tokenReceived.size(), 1u);
    EXPECT_EQ(s.messageReceived.size(), 1u);
  }
}

TEST_F(FirebaseTest, KeptAcrossSceneLoadsAndDefaultsSetOncePerRun) {
  JFirebaseManager& m = Start();
  game.Run(1.2f);
  game.Load("Other");
  game.Run(0.1f);
  ASSERT_EQ(JFirebaseManager::instance, &m);
  // The first fetch happened during the 1.2 s above. Calling again by hand must not start a second
  // one.
  m.SetRemoteDefaultValues();
  EXPECT_EQ(sdk.fetches.size(), 1u);
  EXPECT_EQ(m.defaults.at("propertyname_int"), 3);
}

TEST_F(FirebaseTest, AFetchLogsItsEndAndActivatesEitherWay) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    TestGame fresh;
    ScriptedAnalyticsSdk s;
    s.fetchSucceeds = succeeds;
    s.answerFetch = false;
    log::Capture capture;
    GameObject& o = fresh.rt().CreateObject("JFirebaseManager");
    // The object is already active when `sdk` is set. That is early enough for the fetch, which
    // comes a second later.
    o.AddComponent<JFirebaseManager>().sdk = &s;
    fresh.Run(1.5f);
    EXPECT_EQ(s.activations, 0) << "not before the fetch ends";
    s.Answer();
    fresh.Run(0.1f);
    // A failed fetch is activated too; only the logged word differs.
    EXPECT_EQ(s.activations, 1);
    EXPECT_EQ(capture.Count("Completed."), succeeds ? 1 : 0);
    EXPECT_EQ(capture.Count("Faild."), succeeds ? 0 : 1);
  }
}

TEST_F(FirebaseTest, EventsCarryTheirNamesAndParameters) {
  JFirebaseManager& m = Start();
  m.AnalyticEvent1();
  m.AnalyticEventScore(1200);
  m.AnalyticEventLevelUp(4);
  m.AnalyticEventProgress(0.25f);
  m.AnalyticEventError("crash");
  m.AnalyticEventError("crash");
  m.AnalyticEventError("timeout");
  m.AnalyticEventClaimReward("daily");
  // The error's name becomes the event's name, but one counter serves all errors: crash 1, crash
  // 2, then timeout 3 rather than 1. Rewards count separately, so "daily" starts at 1.
  const std::vector<std::pair<std::string, nlohmann::json>> expected = {
      {"login", nlohmann::json::object()}, {"post_score", {{"score", 1200}}},
      {"level_up", {{"level", 4}}},        {"progress", {{"percent", 0.25}}},
      {"crash", {{"percent", 1}}},         {"crash", {{"percent", 2}}},
      {"timeout", {{"percent", 3}}},       {"daily", {{"percent", 1}}},
  };
  EXPECT_EQ(traced, expected);
  ASSERT_EQ(sdk.events.size(), expected.size());
  EXPECT_FALSE(sdk.events[0].param);
  EXPECT_EQ(sdk.events[1].param->name, "score");
  // std::get throws when the value holds another type, so these lines also check that scores and
  // counts travel as whole numbers and progress as a double.
  EXPECT_EQ(std::get<long long>(sdk.events[1].param->value), 1200);
  EXPECT_DOUBLE_EQ(std::get<double>(sdk.events[3].param->value), 0.25);
  EXPECT_EQ(std::get<long long>(sdk.events[6].param->value), 3);

  TestGame next;  // the next run counts from 1 again
  GameObject& o = next.rt().CreateObject("JFirebaseManager");
  auto& again = o.AddComponent<JFirebaseManager>();
  // This manager has no SDK set, yet its event still reaches the trace, which the fixture's sink
  // goes on collecting across games.
  again.AnalyticEventError("crash");
  EXPECT_EQ(traced.back().second, (nlohmann::json{{"percent", 1}}));
}

TEST_F(FirebaseTest, PushTokenAndMessagesShowWhereThereIsAField) {
  JFirebaseManager& m = Start();
  // The subscriptions are made about a second in; a token raised earlier would find nobody
  // listening.
  game.Run(1.2f);
  log::Capture capture;
  sdk.tokenReceived.Raise("tok-1");
  EXPECT_EQ(capture.Count("Received Registration Token: tok-1"), 1) << "only logged";
  Text& token = game.rt().CreateObject("token").AddComponent<Text>();
  Text& message = game.rt().CreateObject("message").AddComponent<Text>();
  m.tokenText = &token;
  m.messgeText = &message;
  sdk.tokenReceived.Raise("tok-2");
  sdk.messageReceived.Raise("studio");
  EXPECT_EQ(token.text, "Token tok-2");
  EXPECT_EQ(message.text, "Message Text studio");
  EXPECT_EQ(capture.Count("Received a new message from: studio"), 1);
}

}  // namespace
}  // namespace ps
