// HTTP as the game sees it: a request is started and then polled, never
// waited on. The client is polled once per frame on the main thread (the
// runtime does it at the start of each Tick); a routine awaits a request
// with `co_await WaitForRequest(request)`. Every finished request is traced
// as "http". The real client lives in platform/http (curl); with none
// installed the runtime's own client fails every request at once.
//
//   Routine Fetch() {
//     auto request = Runtime::Get().http().PostForm(url, {{"appid", id}}, {20, 64 * 1024});
//     co_await WaitForRequest(request);
//     if (request->succeeded()) Use(request->body());
//     else log::Warn(request->error());
//   }
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ps {

// Per-request limits: the whole transfer (connect, redirects, body) must end
// within `totalSeconds`, and a body longer than `maxBytes` fails the request.
struct HttpLimits {
  double totalSeconds = 20;
  std::size_t maxBytes = 64 * 1024;
};

using HttpFields = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
 public:
  enum class State { kPending, kSucceeded, kFailed };

  HttpRequest(std::string method, std::string url)
      : method_(std::move(method)), url_(std::move(url)) {}

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  State state() const { return state_; }
  bool done() const { return state_ != State::kPending; }
  // An answer with a 2xx status.
  bool succeeded() const { return state_ == State::kSucceeded; }
  // The last answer's status; 0 while pending and on a network error.
  int status() const { return status_; }
  // The answer's body: empty on a network error, never past the cap.
  const std::string& body() const { return body_; }
  // Why it failed ("HTTP 404" for an error status); empty otherwise.
  const std::string& error() const { return error_; }

  // --- for the clients: each ends a request once, and it is traced then.
  // An answer; a status outside 2xx fails the request but keeps its body.
  void Answer(int status, std::string body);
  // No answer (connection, protocol, time limit, cap): status 0, no body.
  void Fail(std::string error);

 private:
  void Trace() const;

  std::string method_, url_;
  State state_ = State::kPending;
  int status_ = 0;
  std::string body_, error_;
};

using HttpRequestPtr = std::shared_ptr<const HttpRequest>;

class Http {
 public:
  virtual ~Http() = default;
  virtual HttpRequestPtr Get(const std::string& url, HttpLimits limits) = 0;
  // An application/x-www-form-urlencoded POST of `fields`.
  virtual HttpRequestPtr PostForm(const std::string& url, const HttpFields& fields,
                                  HttpLimits limits) = 0;
  // Moves the transfers on without waiting and ends those that are over.
  virtual void Poll() = 0;
  // Waits at most `seconds` for network activity while requests are out;
  // for a headless loop, whose frames take no wall time. The window's
  // frames never call it.
  virtual void WaitForActivity(double /*seconds*/) {}
};

// The client of a runtime with none installed: no network.
class OfflineHttp : public Http {
 public:
  HttpRequestPtr Get(const std::string& url, HttpLimits limits) override;
  HttpRequestPtr PostForm(const std::string& url, const HttpFields& fields,
                          HttpLimits limits) override;
  void Poll() override {}
};

}  // namespace ps
