/*
 * Get and PostForm record a request and queue it with its start time; each Poll then settles the
 * queued requests whose reply or time limit is due.
 */
#include "tests/support/fake_http.h"

#include <algorithm>

#include "core/runtime.h"

namespace ps {
namespace {
// Without a runtime the time stays at 0, so a delayed reply would stay pending.
double Now() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->clock().unscaledTime : 0.0;
}
}  // namespace

HttpRequestPtr FakeHttp::Get(const std::string& url, HttpLimits limits) {
  return Start("GET", url, {}, limits);
}

HttpRequestPtr FakeHttp::PostForm(const std::string& url, const HttpFields& fields,
                                  HttpLimits limits) {
  return Start("POST", url, fields, limits);
}

HttpRequestPtr FakeHttp::Start(std::string method, const std::string& url, const HttpFields& fields,
                               HttpLimits limits) {
  sent_.push_back({method, url, fields, limits});
  auto request = std::make_shared<HttpRequest>(std::move(method), url);
  pending_.push_back({request, limits, Now()});
  return request;
}

void FakeHttp::Poll() {
  const double now = Now();
  std::erase_if(pending_, [&](const Pending& p) {
    const double elapsed = now - p.started;
    // Looked up at each poll, so a script set after the request began still applies.
    auto it = replies_.find(p.request->url());
    if (it == replies_.end()) {
      p.request->Fail("could not connect");
      return true;
    }
    const Reply& reply = it->second;
    // With a limit of 5 seconds and a delay of 8, the request stays pending until 5 and then times
    // out.
    if (reply.seconds > p.limits.totalSeconds) {
      if (elapsed < p.limits.totalSeconds) return false;
      p.request->Fail("timed out");
      return true;
    }
    if (elapsed < reply.seconds) return false;
    if (!reply.error.empty())
      p.request->Fail(reply.error);
    else if (reply.body.size() > p.limits.maxBytes)
      p.request->Fail("body over the cap");
    else
      p.request->Answer(reply.status, reply.body);
    return true;
  });
}

}  // namespace ps
