// The real client against the studio server on loopback, one server per
// case with the fault it needs. Each request is polled as a frame would
// poll it (a poll, then a short sleep) until it ends.
#include "platform/http/curl_http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/routine.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "tests/platform/http/studio_process.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

using test::StudioProcess;
using State = HttpRequest::State;

// Seconds first, then the most bytes a body may have: 20 s and 65536 bytes here, 15 s and 4194304
// bytes for pictures. The cases below are built around these numbers.
constexpr HttpLimits kConfigLimits{20, 64 * 1024};
constexpr HttpLimits kPictureLimits{15, 4 * 1024 * 1024};
const std::string kAppId = "parkshiftstudio";

// Read as binary so that the bytes can be compared with a downloaded body. A file that cannot be
// opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
// Uses kAppId, which must stay defined above it: constants in one file are initialised in the
// order they are written.
const std::string kRecord =
    ReadFile(PARKSHIFT_SOURCE_DIR "/content/studio/config/" + kAppId + ".txt");
const std::string kPicture =
    ReadFile(PARKSHIFT_SOURCE_DIR "/content/studio/images/promo_sample.png");

// Polls until the request ends (or a guard far past any limit); returns the polls.
int PollUntilDone(Http& http, const HttpRequest& request) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int polls = 0;
  while (!request.done() && std::chrono::steady_clock::now() < guard) {
    http.Poll();
    ++polls;
    // Sleeps only while the request is still pending, so one that ends in the first poll returns
    // at once with a count of 1.
    if (!request.done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return polls;
}

// Collects trace events for as long as it lives. The sink holds a pointer to this object, so the
// destructor must take it away again, and the object must exist before the request whose line is
// wanted.
struct TraceLines {
  TraceLines() {
    trace::SetSink([this](const nlohmann::json& j) { lines.push_back(j); });
  }
  ~TraceLines() { trace::SetSink(nullptr); }
  std::vector<nlohmann::json> http() const {
    std::vector<nlohmann::json> out;
    for (auto& j : lines)
      if (j["ev"] == "http") out.push_back(j);
    return out;
  }
  std::vector<nlohmann::json> lines;
};

// What the body must be once the request has ended; kAny leaves it unchecked apart from the size
// limit.
enum class Body { kAny, kRecord, kPicture, kEmpty, kArrived };

struct Case {
  const char* name;
  std::vector<std::string> serverArgs;
  bool post;  // POST /config with the app id, else GET `path`
  // Has three uses. For a GET it is the path on the server, or a whole URL if it contains "://".
  // For a POST it is the app id to send, and when it is empty kAppId is sent instead.
  std::string path;
  HttpLimits limits;
  State state;
  int status;
  Body body;
  std::string errorHas;  // in the error text; empty: no error
  bool slow = false;     // the answer takes many frames: more than one poll
};

class CurlHttpFaults : public ::testing::TestWithParam<Case> {};

// Runs one request against a server started with the case's arguments, then checks the outcome,
// the body, the error text and the trace line against the table. The server and the trace
// collector are set up before the client so that both outlive it.
TEST_P(CurlHttpFaults, EndsAsTheServerMakesIt) {
  const Case& c = GetParam();
  StudioProcess server(c.serverArgs);
  ASSERT_TRUE(server.running()) << server.failure();
  TraceLines trace;
  CurlHttp http;
  std::string url = server.Url(c.post ? "/config" : c.path);
  // A full URL replaces the server's address, which lets a case ask for another scheme such as
  // file.
  if (c.path.find("://") != std::string::npos) url = c.path;
  HttpRequestPtr request =
      c.post ? http.PostForm(url, {{"appid", c.path.empty() ? kAppId : c.path}}, c.limits)
             : http.Get(url, c.limits);

  const int polls = PollUntilDone(http, *request);

  ASSERT_TRUE(request->done()) << "still pending after " << polls << " polls";
  EXPECT_EQ(request->state(), c.state) << "after " << polls << " polls: " << request->error();
  EXPECT_EQ(request->status(), c.status);
  switch (c.body) {
    case Body::kRecord:
      EXPECT_EQ(request->body(), kRecord);
      break;
    case Body::kPicture:
      EXPECT_EQ(request->body(), kPicture);
      break;
    case Body::kEmpty:
      EXPECT_EQ(request->body(), "");
      break;
    case Body::kArrived:
      EXPECT_EQ(request->body(), "arrived\n");
      break;
    case Body::kAny:
      break;
  }
  // Holds for failed requests too: a body past the cap must not be left behind in part.
  EXPECT_LE(request->body().size(), c.limits.maxBytes);
  if (c.errorHas.empty()) {
    EXPECT_EQ(request->error(), "");
  } else {
    EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
  }
  // Had the client blocked until the answer came, the request would have ended in a single poll.
  if (c.slow) {
    EXPECT_GT(polls, 1) << "a slow answer must leave the frames running";
  }
  // An ended request must leave the client's list even while the test still holds its pointer.
  EXPECT_EQ(http.inFlight(), 0u);

  auto lines = trace.http();
  // One line for each request, however many redirects it followed. The URL in it is the one asked
  // for and not the one finally reached.
  ASSERT_EQ(lines.size(), 1u);
  const auto& line = lines[0];
  EXPECT_EQ(line["method"], c.post ? "POST" : "GET");
  EXPECT_EQ(line["url"], url);
  EXPECT_EQ(line["status"], c.status);
  EXPECT_EQ(line["bytes"], request->body().size());
  if (c.state == State::kFailed) {
    EXPECT_EQ(line["error"], request->error());
  } else {
    EXPECT_FALSE(line.contains("error"));
  }
}

// Many cases come in pairs on either side of a limit. A body of 65536 bytes equals 64 * 1024 and
// is taken, while 65537 fails. Three redirects are followed and a fourth is not. An answer 0.3 s
// late fits in 20 s, but one 10 s late does not fit in 1 s. When the server answers with an error,
// its status is kept, as with 404 and 503. When the client gives up on the transfer, the status is
// 0 and the body empty, even if part of it had arrived.
const Case kCases[] = {
    {"Record", {}, true, "", kConfigLimits, State::kSucceeded, 200, Body::kRecord, ""},
    {"UnknownAppId",
     {},
     true,
     "com.example.none",
     kConfigLimits,
     State::kFailed,
     404,
     Body::kAny,
     "HTTP 404"},
    {"AppIdOutOfConfig",
     {},
     true,
     "../config/parkshiftstudio",
     kConfigLimits,
     State::kFailed,
     404,
     Body::kAny,
     "HTTP 404"},
    {"AppIdWithSlash", {}, true, "a/b", kConfigLimits, State::kFailed, 404, Body::kAny, "HTTP 404"},
    {"BlankAppId", {}, true, " ", kConfigLimits, State::kFailed, 404, Body::kAny, "HTTP 404"},
    {"Picture",
     {},
     false,
     "/images/promo_sample.png",
     kPictureLimits,
     State::kSucceeded,
     200,
     Body::kPicture,
     ""},
    {"PictureMissing",
     {},
     false,
     "/images/none.png",
     kPictureLimits,
     State::kFailed,
     404,
     Body::kAny,
     "HTTP 404"},
    {"PictureOutOfImages",
     {},
     false,
     "/images/%2e%2e/config/parkshiftstudio.txt",
     kPictureLimits,
     State::kFailed,
     404,
     Body::kAny,
     "HTTP 404"},
    {"LateWithinLimit",
     {"--delay", "0.3"},
     true,
     "",
     kConfigLimits,
     State::kSucceeded,
     200,
     Body::kRecord,
     "",
     true},
    {"LatePastLimit",
     {"--delay", "10"},
     true,
     "",
     {1, 64 * 1024},
     State::kFailed,
     0,
     Body::kEmpty,
     "timed out",
     true},
    {"Trickled",
     {"--trickle", "10"},
     true,
     "",
     kConfigLimits,
     State::kSucceeded,
     200,
     Body::kRecord,
     "",
     true},
    {"TrickledPastLimit",
     {"--trickle", "300"},
     true,
     "",
     {1, 64 * 1024},
     State::kFailed,
     0,
     Body::kEmpty,
     "timed out",
     true},
    {"ErrorStatus",
     {"--status", "503"},
     true,
     "",
     kConfigLimits,
     State::kFailed,
     503,
     Body::kAny,
     "HTTP 503"},
    {"BodyAtTheCap",
     {"--oversize", "65536"},
     true,
     "",
     kConfigLimits,
     State::kSucceeded,
     200,
     Body::kAny,
     ""},
    {"BodyPastTheCap",
     {"--oversize", "65537"},
     true,
     "",
     kConfigLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "over the cap"},
    {"PicturePastTheCap",
     {"--oversize", "8388608"},
     false,
     "/images/promo_sample.png",
     kPictureLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "over the cap"},
    {"RedirectFollowed",
     {"--redirect", "/images/promo_sample.png"},
     false,
     "/x",
     kPictureLimits,
     State::kSucceeded,
     200,
     Body::kPicture,
     ""},
    {"RedirectToFile",
     {"--redirect", "file:///etc/passwd"},
     true,
     "",
     kConfigLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "file"},
    {"ThreeRedirects",
     {"--redirect-hops", "3"},
     true,
     "",
     kConfigLimits,
     State::kSucceeded,
     200,
     Body::kArrived,
     ""},
    {"FourRedirects",
     {"--redirect-hops", "4"},
     true,
     "",
     kConfigLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "Maximum (3) redirects"},
    {"RedirectLoop",
     {"--redirect-loop"},
     true,
     "",
     kConfigLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "Maximum (3) redirects"},
    {"ClosedWithoutAnswer",
     {"--close"},
     true,
     "",
     kConfigLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "Empty reply"},
    {"FileUrl",
     {},
     false,
     "file:///etc/passwd",
     kConfigLimits,
     State::kFailed,
     0,
     Body::kEmpty,
     "file"},
};

// The case name becomes the end of the test's name, so names must be unique and made of letters
// and digits only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Studio, CurlHttpFaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurlHttp, NothingListeningIsANetworkError) {
  StudioProcess server;
  ASSERT_TRUE(server.running()) << server.failure();
  // The port was in use a moment ago and now has no listener; Url still gives the old address
  // after Stop.
  server.Stop();
  CurlHttp http;
  auto request = http.PostForm(server.Url("/config"), {{"appid", kAppId}}, kConfigLimits);
  PollUntilDone(http, *request);
  EXPECT_EQ(request->state(), State::kFailed);
  EXPECT_EQ(request->status(), 0);
  EXPECT_FALSE(request->error().empty());
}

// Certificates are checked: a server whose certificate no authority signed
// is refused in the handshake.
TEST(CurlHttp, AnUnvouchedCertificateIsRefused) {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char dirTemplate[] = "/tmp/ps_http_tls_XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  // The directory is removed first because the macro may leave the test.
  if (std::system(make.c_str()) != 0) {
    std::filesystem::remove_all(dir);
    PS_SKIP_UNLESS_CI("openssl cannot make a certificate here");
  }
  StudioProcess server({"--tls", cert, key});
  ASSERT_TRUE(server.running()) << server.failure();
  CurlHttp http;
  const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/config";
  auto request = http.PostForm(url, {{"appid", kAppId}}, kConfigLimits);
  PollUntilDone(http, *request);
  EXPECT_EQ(request->state(), State::kFailed);
  EXPECT_EQ(request->status(), 0);
  EXPECT_EQ(request->body(), "");
  // Checks the reason as well: a connection that failed for some other cause would also end with
  // status 0 and an empty body.
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  std::filesystem::remove_all(dir);
}

// Several transfers at once each get their own answer, slow ones not holding
// back quick ones (the slow one 4 s late: room for the quick ones on a
// loaded machine).
TEST(CurlHttp, RequestsInFlightEndApart) {
  StudioProcess quick, slow({"--delay", "4"});
  ASSERT_TRUE(quick.running() && slow.running());
  CurlHttp http;
  // Started first, so a client that served its requests strictly in turn would hold up all the
  // others for 4 seconds.
  auto late = http.PostForm(slow.Url("/config"), {{"appid", kAppId}}, kConfigLimits);
  std::vector<HttpRequestPtr> pictures;
  for (int i = 0; i < 6; ++i)
    pictures.push_back(http.Get(quick.Url("/images/promo_sample.png"), kPictureLimits));
  auto record = http.PostForm(quick.Url("/config"), {{"appid", kAppId}}, kConfigLimits);
  // One poll serves the whole client, so waiting for this request moves the pictures and the late
  // one along too. Some pictures may already be done when their turn comes, and then PollUntilDone
  // returns without polling.
  PollUntilDone(http, *record);
  for (auto& p : pictures) PollUntilDone(http, *p);
  // True only if the seven quick requests ended before the 4 seconds were up.
  EXPECT_FALSE(late->done()) << "the slow server's answer is still on its way";
  EXPECT_EQ(record->body(), kRecord);
  for (auto& p : pictures) EXPECT_EQ(p->body(), kPicture);
  PollUntilDone(http, *late);
  EXPECT_EQ(late->body(), kRecord);
}

// Installed on the runtime, the client is polled by the frames and a
// routine awaiting its request goes on with the answer.
class Fetcher : public Component {
 public:
  std::string url;
  std::string got;
  // Stays -1 until the request has ended; the test's loop takes any other value as the sign to
  // stop.
  int framesWaited = -1;
  void Start() override { StartRoutine(Fetch()); }
  // Its locals live in the coroutine, so the request pointer is held across the wait. The frame
  // count is taken before the request is made and again after the wait, and the difference is the
  // number of frames that passed.
  Routine Fetch() {
    const auto first = Runtime::Get().clock().frameCount;
    auto request = Runtime::Get().http().PostForm(url, {{"appid", kAppId}}, kConfigLimits);
    co_await WaitForRequest(request);
    // Set before `got`, but nothing suspends between the two, so the test never sees one without
    // the other.
    framesWaited = static_cast<int>(Runtime::Get().clock().frameCount - first);
    got = request->succeeded() ? request->body() : "failed: " + request->error();
  }
};

TEST(CurlHttp, RuntimePollsItForARoutine) {
  StudioProcess server({"--delay", "0.2"});
  ASSERT_TRUE(server.running()) << server.failure();
  // Declared before the runtime, which keeps a pointer to it, and therefore destroyed after it.
  CurlHttp http;
  Runtime rt;
  rt.SetHttp(&http);
  auto& fetcher = rt.CreateObject("hub").AddComponent<Fetcher>();
  // Set before the first Tick, since Fetch reads it as soon as the routine starts.
  fetcher.url = server.Url("/config");
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (fetcher.framesWaited < 0 && std::chrono::steady_clock::now() < guard) {
    rt.Tick(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(fetcher.got, kRecord);
  // At 5 ms or more of sleep per turn, a 0.2 s delay spans up to about 40 frames. A count of 0 or
  // 1 would mean that a frame had stood still for the answer.
  EXPECT_GT(fetcher.framesWaited, 1);
}

}  // namespace
}  // namespace ps
