// The HTTP client on libcurl's multi interface: every transfer moves on in
// Poll, which never waits on the network. Only http and https are spoken,
// on redirects too; at most 3 redirects are followed; certificates are
// verified; a connection must be made within 5 s and the whole request
// within its time limit. A body past the request's cap ends the transfer
// there, as an error.
#pragma once

#include <memory>

#include "core/http.h"

namespace ps {

class CurlHttp : public Http {
 public:
  static constexpr int kMaxRedirects = 3;
  static constexpr double kConnectSeconds = 5;

  CurlHttp();
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  HttpRequestPtr Get(const std::string& url, HttpLimits limits) override;
  HttpRequestPtr PostForm(const std::string& url, const HttpFields& fields,
                          HttpLimits limits) override;
  void Poll() override;
  // Requests started and not yet over.
  std::size_t inFlight() const;
  // Returns at once with no transfer in flight.
  void WaitForActivity(double seconds) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ps
