// The desktop's analytics and remote values, on the studio server: events
// are kept in the runtime's event store (the progress database in the app)
// and sent in batches to the collector when one is configured; remote
// values come from the studio's remote-values endpoint. Only the event
// names and their one parameter are sent, nothing that names the player.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/analytics_sdk.h"
#include "core/component.h"
#include "core/http.h"

namespace ps {

class StudioAnalytics : public Component, public AnalyticsSdk {
 public:
  static constexpr std::size_t kBatch = 50;   // events in one request at most
  static constexpr double kSendSeconds = 10;  // real time between batches
  static constexpr double kMaxBackoff = 160;  // a collector down waits at most this long
  static constexpr std::size_t kMaxNameBytes = 40;
  static constexpr std::size_t kMaxRemoteBytes = 16 * 1024;

  std::string collectorUrl;     // empty: events stay in the store
  std::string remoteValuesUrl;  // empty: the defaults only
  std::string appId;            // which game's remote values

  // Nothing to resolve on the desktop: the collector and the remote values
  // are plain HTTP.
  int CheckAndFixDependencies() override { return 0; }
  // The desktop has no crash reporter; said once in the debug log.
  void StartDefaultApp() override;
  void SetRemoteDefaults(const std::map<std::string, nlohmann::json>& defaults) override;
  void FetchRemote(double cacheExpirationSeconds, std::function<void(bool)> done) override;
  void ActivateFetched() override;
  std::optional<nlohmann::json> GetRemote(const std::string& key) const override;
  void LogEvent(const std::string& name, const std::optional<AnalyticsParam>& param) override;

  void Update() override;

  bool sending() const { return sending_ != nullptr; }

 private:
  void Send();
  void EndSend();
  void EndFetch();

  HttpRequestPtr sending_;
  std::int64_t sendingThrough_ = 0;
  double nextSend_ = 0;
  double backoff_ = kSendSeconds;
  HttpRequestPtr fetching_;
  std::function<void(bool)> fetchDone_;
  std::map<std::string, nlohmann::json> defaults_, fetched_, active_;
};

}  // namespace ps
