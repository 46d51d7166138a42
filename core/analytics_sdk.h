// What the analytics and remote-values component asks of its SDK: the
// dependency check, crash reporting, remote values (defaults, fetch,
// activation), push-messaging events and event logging with one named
// parameter or none. The desktop's is services/studio_analytics (the
// studio server's collector and remote values); tests script their own.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "core/sdk_event.h"

namespace ps {

// One event parameter: a name with an integer or a floating-point value.
struct AnalyticsParam {
  std::string name;
  std::variant<long long, double> value;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  // 0 when every dependency is available; otherwise a status naming why not.
  virtual int CheckAndFixDependencies() = 0;
  // The default application instance: crash reporting starts with it.
  virtual void StartDefaultApp() = 0;
  virtual void SetRemoteDefaults(const std::map<std::string, nlohmann::json>& defaults) = 0;
  // Fetches remote values no older than `cacheExpirationSeconds`; `done`
  // gets whether the fetch succeeded, on the main thread.
  virtual void FetchRemote(double cacheExpirationSeconds, std::function<void(bool)> done) = 0;
  // Makes what the last fetch brought the active values.
  virtual void ActivateFetched() = 0;
  // The active value of `key`, or its default; none when neither exists.
  virtual std::optional<nlohmann::json> GetRemote(const std::string& key) const = 0;
  virtual void LogEvent(const std::string& name, const std::optional<AnalyticsParam>& param) = 0;

  // Push messaging: a registration token, and the sender of a message.
  SdkEvent<const std::string&> tokenReceived;
  SdkEvent<const std::string&> messageReceived;
};

}  // namespace ps
