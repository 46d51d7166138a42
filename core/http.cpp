/*
 * Settles requests: the first Answer or Fail decides the outcome and emits one trace event, later
 * calls are ignored, and the offline client hands out requests that have already failed.
 */
#include "core/http.h"

#include "core/trace.h"

namespace ps {

void HttpRequest::Answer(int status, std::string body) {
  if (done()) return;
  status_ = status;
  body_ = std::move(body);
  // A status such as 304 fails the request too, with the error "HTTP 304".
  if (status >= 200 && status < 300) {
    state_ = State::kSucceeded;
  } else {
    state_ = State::kFailed;
    error_ = "HTTP " + std::to_string(status);
  }
  Trace();
}

void HttpRequest::Fail(std::string error) {
  if (done()) return;
  state_ = State::kFailed;
  status_ = 0;
  body_.clear();
  error_ = error.empty() ? "network error" : std::move(error);
  Trace();
}

void HttpRequest::Trace() const {
  nlohmann::json fields = {
      {"method", method_}, {"url", url_}, {"status", status_}, {"bytes", body_.size()}};
  if (state_ == State::kFailed) fields["error"] = error_;
  trace::Emit("http", std::move(fields));
}

namespace {
// Failing before the return means the caller never sees the request pending, so OfflineHttp has
// nothing to do in Poll.
HttpRequestPtr Offline(std::string method, const std::string& url) {
  auto request = std::make_shared<HttpRequest>(std::move(method), url);
  request->Fail("no HTTP client");
  return request;
}
}  // namespace

HttpRequestPtr OfflineHttp::Get(const std::string& url, HttpLimits) { return Offline("GET", url); }

HttpRequestPtr OfflineHttp::PostForm(const std::string& url, const HttpFields&, HttpLimits) {
  return Offline("POST", url);
}

}  // namespace ps
