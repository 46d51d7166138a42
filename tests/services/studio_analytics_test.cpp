// The desktop's analytics on the studio server: scripted replies for the
// rules, then the real client against the real server on loopback.
#include "services/studio_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/log.h"
#include "core/runtime.h"
#include "platform/http/curl_http.h"
#include "tests/platform/http/studio_process.h"
#include "tests/support/fake_http.h"
#include "tests/support/skip_unless_ci.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

constexpr const char* kCollector = "http://studio.test/collect";
constexpr const char* kRemote = "http://studio.test/remote";
// The address FetchRemote really asks for, with the app id added as a query. The fake client
// matches whole URLs, so a script for the bare address would never be found.
constexpr const char* kRemoteAsked = "http://studio.test/remote?appid=parkshiftstudio";

// A reply with no error and no delay, which comes in at the first poll.
FakeHttp::Reply Answer(int status, std::string body) {
  FakeHttp::Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

class StudioAnalyticsTest : public ::testing::Test {
 protected:
  StudioAnalyticsTest() {
    game.rt().SetHttp(&http);
    studio = &game.rt().CreateObject("analytics").AddComponent<StudioAnalytics>();
    studio->collectorUrl = kCollector;
    studio->remoteValuesUrl = kRemote;
    studio->appId = "parkshiftstudio";
    studio->SetRemoteDefaults({{"propertyname_int", 3}});
  }
  // The fake client is declared after the game and so destroyed before it; the runtime has to let
  // go of it first.
  ~StudioAnalyticsTest() override { game.rt().SetHttp(nullptr); }

  // The events of each POST to the collector, in order.
  std::vector<nlohmann::json> Batches() const {
    // A request is recorded when it starts, whatever becomes of it, so this counts attempts: a
    // batch that failed and was sent again appears twice.
    std::vector<nlohmann::json> out;
    for (const auto& s : http.sent())
      for (const auto& [k, v] : s.fields)
        if (s.url == kCollector && k == "events") out.push_back(nlohmann::json::parse(v));
    return out;
  }

  TestGame game;
  FakeHttp http;
  StudioAnalytics* studio = nullptr;
};

TEST_F(StudioAnalyticsTest, RemoteValuesFromTheServerOrTheDefaults) {
  // One row of the table. Without scripted set the URL has no reply and the request cannot
  // connect; value is what GetRemote must give after activation.
  struct Case {
    const char* name;
    bool scripted;
    FakeHttp::Reply reply;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"the server's value", true, Answer(200, R"({"propertyname_int": 5, "deep": {"x": 1}})"),
       true, 5},
      {"no values for the app", true, Answer(404, "no remote values"), false, 3},
      {"not an object", true, Answer(200, "[5]"), false, 3},
      {"server down", false, {}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame fresh;
    FakeHttp net;
    fresh.rt().SetHttp(&net);
    if (c.scripted) net.Script(kRemoteAsked, c.reply);
    auto& s = fresh.rt().CreateObject("analytics").AddComponent<StudioAnalytics>();
    s.remoteValuesUrl = kRemote;
    s.appId = "parkshiftstudio";
    s.SetRemoteDefaults({{"propertyname_int", 3}});
    int answers = 0;
    // Starts as the opposite of what is expected, so a callback that never comes cannot pass for
    // the right answer.
    bool ok = !c.ok;
    s.FetchRemote(0, [&](bool succeeded) {
      ++answers;
      ok = succeeded;
    });
    EXPECT_EQ(s.GetRemote("propertyname_int"), nlohmann::json(3)) << "the default until activated";
    fresh.Run(0.2f);
    // Fetched values replace the defaults only here. After a failed fetch the call is made all the
    // same and must leave the default of 3.
    s.ActivateFetched();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(s.GetRemote("propertyname_int"), nlohmann::json(c.value));
    // The nested object in the first reply is dropped while the number beside it is kept.
    EXPECT_FALSE(s.GetRemote("deep")) << "only plain values are taken";
    // The client of this case is destroyed before its game, so it is detached first.
    fresh.rt().SetHttp(nullptr);
  }
}

TEST_F(StudioAnalyticsTest, EventsGoInBatchesAndOnlyNamesAndTheirParameter) {
  http.Script(kCollector, Answer(200, "kept"));
  studio->LogEvent("level_up", AnalyticsParam{"level", 4LL});
  studio->LogEvent("progress", AnalyticsParam{"percent", 0.5});
  studio->LogEvent("login", std::nullopt);
  EXPECT_EQ(game.rt().analyticsEvents().Count(), 3u) << "kept until the collector has them";
  // The first batch does not wait for the send interval; half a second is enough for it to go out
  // and be answered.
  game.Run(0.5f);
  const auto batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0], nlohmann::json::parse(R"([
    {"name": "level_up", "params": {"level": 4}},
    {"name": "progress", "params": {"percent": 0.5}},
    {"name": "login", "params": {}}])"));
  ASSERT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(http.sent()[0].fields.size(), 2u) << "appid and events, nothing else";
  EXPECT_EQ(game.rt().analyticsEvents().Count(), 0u);

  studio->LogEvent("post_score", AnalyticsParam{"score", 120LL});
  // The first batch left within the half second above, so this stops short of the next send and
  // the 1.5 seconds after it go past it.
  game.Run(StudioAnalytics::kSendSeconds - 1);
  EXPECT_EQ(Batches().size(), 1u) << "the next batch waits its time";
  game.Run(1.5f);
  EXPECT_EQ(Batches().size(), 2u);
}

TEST_F(StudioAnalyticsTest, ACollectorDownKeepsTheEventsAndWaitsLongerEachTime) {
  log::Capture capture;
  studio->LogEvent("a bad\nname that goes on and on past forty bytes", std::nullopt);
  game.Run(0.5f);  // no script: cannot connect
  EXPECT_EQ(Batches().size(), 1u);
  // The spaces and the line break become underscores, and the name is cut at 40 bytes, in the
  // middle of "forty".
  EXPECT_EQ(Batches()[0][0]["name"], "a_bad_name_that_goes_on_and_on_past_fort");
  EXPECT_EQ(game.rt().analyticsEvents().Count(), 1u);
  // One failure doubles the wait to twice kSendSeconds. This stops just short of it, and the next
  // run crosses it and fails a second time.
  game.Run(2 * StudioAnalytics::kSendSeconds - 1);
  EXPECT_EQ(Batches().size(), 1u) << "twice as long after a failure";
  game.Run(1.5f);
  EXPECT_EQ(Batches().size(), 2u);
  int said = 0;
  for (const auto& line : capture.lines())
    said += line.find("did not take the events") != std::string::npos;
  EXPECT_EQ(said, 1) << "two failures, one line";
  http.Script(kCollector, Answer(200, "kept"));
  // After two failures the wait is four times kSendSeconds, so the run has to last that long
  // before the scripted collector is tried.
  game.Run(4 * StudioAnalytics::kSendSeconds + 1);
  EXPECT_EQ(game.rt().analyticsEvents().Count(), 0u) << "sent once the collector is back";
}

// The real client and the real server.
class StudioServerAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<test::StudioProcess>();
    if (!server->running()) PS_SKIP_UNLESS_CI("no studio server: " + server->failure());
    game.rt().SetHttp(&curl);
    studio = &game.rt().CreateObject("analytics").AddComponent<StudioAnalytics>();
    studio->collectorUrl = server->Url("/collect");
    studio->remoteValuesUrl = server->Url("/remote");
    studio->appId = "parkshiftstudio";
    studio->SetRemoteDefaults({{"propertyname_int", 3}});
  }
  void TearDown() override { game.rt().SetHttp(nullptr); }
  // Frames until `done`, each given time for the network as a headless frame is.
  bool Until(const std::function<bool()>& done, float seconds) {
    // The limit is counted in frames, not read from a clock. The condition is tested before each
    // frame, so one that already holds costs no frame.
    for (float t = 0; t < seconds && !done(); t += TestGame::kFrame) {
      curl.WaitForActivity(TestGame::kFrame);
      game.Frame();
    }
    return done();
  }
  nlohmann::json Collected() {
    auto request = curl.Get(server->Url("/collect"), {5, 1 << 20});
    Until([&] { return request->done(); }, 10);
    // A failed request gives a null value, whose size is 0, so the size checks in the tests fail
    // cleanly instead of the parser throwing.
    return request->succeeded() ? nlohmann::json::parse(request->body()) : nlohmann::json();
  }

  TestGame game;
  CurlHttp curl;
  std::unique_ptr<test::StudioProcess> server;
  StudioAnalytics* studio = nullptr;
};

TEST_F(StudioServerAnalyticsTest, BatchesArriveAndADownServerKeepsThemForLater) {
  for (int i = 1; i <= 3; ++i) studio->LogEvent("level_up", AnalyticsParam{"level", i});
  // Events leave the store only once the collector has taken them, so an empty store means the
  // server can be asked for them.
  ASSERT_TRUE(Until([&] { return game.rt().analyticsEvents().Count() == 0; }, 10));
  const auto kept = Collected();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[2], nlohmann::json::parse(R"({"name": "level_up", "params": {"level": 3}})"));

  const std::string url = studio->collectorUrl;
  server->Stop();
  studio->LogEvent("login", std::nullopt);
  // Waits for the attempt to begin and then to end. Waiting only for the end would succeed at
  // once, before anything was tried.
  ASSERT_TRUE(Until([&] { return studio->sending(); }, 12));
  ASSERT_TRUE(Until([&] { return !studio->sending(); }, 12));
  EXPECT_EQ(game.rt().analyticsEvents().Count(), 1u) << "kept while the server is down";

  server = std::make_unique<test::StudioProcess>();
  ASSERT_TRUE(server->running());
  // The new process has an address of its own, and it holds none of the three earlier events, so
  // just the login is expected from it.
  studio->collectorUrl = server->Url("/collect");
  ASSERT_TRUE(Until([&] { return game.rt().analyticsEvents().Count() == 0; },
                    2 * StudioAnalytics::kSendSeconds + 2));
  const auto later = Collected();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0]["name"], "login");
}

TEST_F(StudioServerAnalyticsTest, RemoteValuesWithTheServerUpAndDown) {
  // The server is stopped in the second round and not started again, so the round with it up has
  // to come first.
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    if (!up) server->Stop();
    // Each run fetches once, on a component of its own.
    auto& s = game.rt().CreateObject("run").AddComponent<StudioAnalytics>();
    s.remoteValuesUrl = studio->remoteValuesUrl;
    s.appId = "parkshiftstudio";
    s.SetRemoteDefaults({{"propertyname_int", 3}});
    bool done = false, ok = false;
    s.FetchRemote(0, [&](bool succeeded) {
      done = true;
      ok = succeeded;
    });
    ASSERT_TRUE(Until([&] { return done; }, 15));
    s.ActivateFetched();
    EXPECT_EQ(ok, up);
    EXPECT_EQ(s.GetRemote("propertyname_int"), nlohmann::json(up ? 5 : 3))
        << "content/studio/remote/parkshiftstudio.json, or the default";
  }
}

}  // namespace
}  // namespace ps
