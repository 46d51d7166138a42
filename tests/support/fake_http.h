// A scripted HTTP client for game-code tests: each URL is given the reply
// it gets, and a reply comes in once the runtime's real clock has run for
// its delay, as the polled client would deliver it. Limits hold as in the
// real client: a delay past the request's time limit fails at the limit, a
// body past the cap fails it. A URL with no script cannot connect.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/http.h"

namespace ps {

class FakeHttp : public Http {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string error;   // set: a network error instead of an answer
    double seconds = 0;  // real time before the reply
  };
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  void Script(const std::string& url, Reply reply) { replies_[url] = std::move(reply); }

  struct Sent {
    std::string method, url;
    HttpFields fields;
    HttpLimits limits;
  };
  const std::vector<Sent>& sent() const { return sent_; }
  std::size_t pending() const { return pending_.size(); }

  HttpRequestPtr Get(const std::string& url, HttpLimits limits) override;
  HttpRequestPtr PostForm(const std::string& url, const HttpFields& fields,
                          HttpLimits limits) override;
  void Poll() override;

 private:
  struct Pending {
    std::shared_ptr<HttpRequest> request;
    HttpLimits limits;
    double started;
  };
  HttpRequestPtr Start(std::string method, const std::string& url, const HttpFields& fields,
                       HttpLimits limits);

  std::map<std::string, Reply> replies_;
  std::vector<Sent> sent_;
  std::vector<Pending> pending_;
};

}  // namespace ps
