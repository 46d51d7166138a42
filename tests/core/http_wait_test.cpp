// Requests as game code meets them through the runtime: awaited by a
// routine, polled by the frames, traced when over. The scripted client
// stands in for the network; its limits are the ones game tests lean on.
#include <gtest/gtest.h>

#include "core/routine.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "tests/support/fake_http.h"

namespace ps {
namespace {

constexpr float kFrame = 0.1f;
const std::string kUrl = "http://127.0.0.1:47810/config";

class Fetcher : public Component {
 public:
  HttpRequestPtr request;
  // No clock reading here is negative, so a routine that never resumed fails the time checks.
  double resumedAt = -1;
  void Start() override { StartRoutine(Fetch()); }
  Routine Fetch() {
    // The limits {2, 8} are a 2 s time limit and a body cap of 8 bytes, which the table of cases
    // leans on. The request is stored before the wait, so a test can look at it even if this
    // routine never resumes.
    request = Runtime::Get().http().PostForm(kUrl, {{"appid", "parkshiftstudio"}}, {2, 8});
    co_await WaitForRequest(request);
    resumedAt = Runtime::Get().clock().unscaledTime;
  }
};

// Runs one Fetcher in its own runtime and collects the http trace events. The sink captures this,
// so a HubRun has to stay where it was built.
struct HubRun {
  Runtime rt;
  Fetcher* fetcher;
  std::vector<nlohmann::json> trace;
  explicit HubRun(Http* http) {
    trace::SetSink([this](const nlohmann::json& j) {
      if (j["ev"] == "http") trace.push_back(j);
    });
    // The client goes in before any Tick, because Start sends the request during the first one.
    rt.SetHttp(http);
    fetcher = &rt.CreateObject("hub").AddComponent<Fetcher>();
  }
  // Clears the sink before the members go; otherwise a later event would be pushed into a
  // destroyed vector.
  ~HubRun() { trace::SetSink(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
};

TEST(HttpWait, WithNoClientTheRequestFailsAndTheRoutineGoesOnAtOnce) {
  HubRun run(nullptr);
  run.Frames(1);
  ASSERT_TRUE(run.fetcher->request);
  EXPECT_EQ(run.fetcher->request->state(), HttpRequest::State::kFailed);
  EXPECT_EQ(run.fetcher->request->error(), "no HTTP client");
  EXPECT_NEAR(run.fetcher->resumedAt, kFrame, 1e-6);
  ASSERT_EQ(run.trace.size(), 1u);
  EXPECT_EQ(run.trace[0]["status"], 0);
}

struct FakeCase {
  const char* name;
  bool scripted;
  FakeHttp::Reply reply;
  HttpRequest::State state;
  int status;
  std::string body, error;
  double endsAt;  // real seconds; the request's limit is 2 s and its cap 8 bytes
};

class HttpWaitOnFake : public ::testing::TestWithParam<FakeCase> {};

TEST_P(HttpWaitOnFake, RoutineResumesInTheFrameTheRequestEnds) {
  const FakeCase& c = GetParam();
  FakeHttp http;
  if (c.scripted) http.Script(kUrl, c.reply);
  HubRun run(&http);
  // 40 frames are 4 s, well past the latest end in the table, 2.1 s for the timeout.
  run.Frames(40);

  const HttpRequest& r = *run.fetcher->request;
  EXPECT_EQ(r.state(), c.state);
  EXPECT_EQ(r.status(), c.status);
  EXPECT_EQ(r.body(), c.body);
  EXPECT_EQ(r.error(), c.error);
  // The tolerance absorbs the rounding of summed 0.1f steps yet is far below a frame, so resuming
  // one frame late fails.
  EXPECT_NEAR(run.fetcher->resumedAt, c.endsAt, 1e-4);
  ASSERT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(http.sent()[0].method, "POST");
  EXPECT_EQ(http.sent()[0].fields, (HttpFields{{"appid", "parkshiftstudio"}}));
  ASSERT_EQ(run.trace.size(), 1u);
  EXPECT_EQ(run.trace[0]["method"], "POST");
  EXPECT_EQ(run.trace[0]["url"], kUrl);
  EXPECT_EQ(run.trace[0]["status"], c.status);
  EXPECT_EQ(run.trace[0]["bytes"], c.body.size());
  EXPECT_EQ(run.trace[0].contains("error"), !c.error.empty());
}

using S = HttpRequest::State;
// Each end is the send time plus a delay: 0.1 + 0.3 gives 0.4, and the timeout 0.1 + 2 gives 2.1.
// A zero delay still ends at 0.2, a frame after sending.
const FakeCase kFakeCases[] = {
    // Started in the first frame (t 0.1), answered in the frame the clock reaches 0.6.
    {"Answered", true, {200, "record", "", 0.5}, S::kSucceeded, 200, "record", "", 0.6},
    {"ErrorStatus", true, {404, "none", "", 0}, S::kFailed, 404, "none", "HTTP 404", 0.2},
    {"NetworkError", true, {0, "", "refused", 0.3}, S::kFailed, 0, "", "refused", 0.4},
    {"Unscripted", false, {}, S::kFailed, 0, "", "could not connect", 0.2},
    {"NeverAnswered",
     true,
     {200, "late", "", FakeHttp::kNever},
     S::kFailed,
     0,
     "",
     "timed out",
     2.1},
    {"PastTheCap", true, {200, "123456789", "", 0}, S::kFailed, 0, "", "body over the cap", 0.2},
    {"AtTheCap", true, {200, "12345678", "", 0}, S::kSucceeded, 200, "12345678", "", 0.2},
};
INSTANTIATE_TEST_SUITE_P(Fake, HttpWaitOnFake, ::testing::ValuesIn(kFakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpWait, AnEndedRoutineLeavesItsRequestToFinish) {
  FakeHttp http;
  http.Script(kUrl, {200, "record", "", 0.5});
  HubRun run(&http);
  run.Frames(1);
  run.rt.Destroy(run.fetcher->gameObject());
  // Takes its own handle now: the next Tick frees the fetcher, and the request is read after that.
  // Ten more frames reach 1.1 s, past the reply at 0.6.
  HttpRequestPtr request = run.fetcher->request;
  run.Frames(10);
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(run.trace.size(), 1u);
}

}  // namespace
}  // namespace ps
