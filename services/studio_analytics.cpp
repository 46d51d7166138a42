/*
 * Stores analytics events and sends them in batches, and fetches remote values over HTTP. LogEvent
 * only appends to the runtime's event store; Update starts the sends and finishes both kinds of
 * request once they are done, with at most one of each running. Events leave the store only after
 * the collector has accepted them. Remote values pass from fetched_ to active_ when
 * ActivateFetched is called, and GetRemote falls back to defaults_.
 */
#include "services/studio_analytics.h"

#include <algorithm>

#include "core/json_read.h"
#include "core/log.h"
#include "core/runtime.h"

namespace ps {
namespace {

// Event names are the SDK's words or a caller's text (an error's): held to
// a short run of letters, digits and '_', as the collector keys them.
std::string EventName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (out.size() >= StudioAnalytics::kMaxNameBytes) break;
    // Works on bytes: "Level-Up 3" becomes "Level_Up_3", and a letter of two bytes in UTF-8
    // becomes two underscores.
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    out += word ? c : '_';
  }
  if (out != name)
    log::ErrorOnce("analytics.name",
                   "analytics: event names are cut to letters, digits and '_': " + out);
  return out.empty() ? "_" : out;
}

bool Scalar(const nlohmann::json& v) {
  return v.is_number() || v.is_boolean() ||
         (v.is_string() && v.get_ref<const std::string&>().size() <= 1024);
}

}  // namespace

void StudioAnalytics::StartDefaultApp() {
  log::Debug("analytics: no crash reporting on the desktop");
}

void StudioAnalytics::SetRemoteDefaults(const std::map<std::string, nlohmann::json>& defaults) {
  defaults_ = defaults;
}

void StudioAnalytics::FetchRemote(double, std::function<void(bool)> done) {
  // Every fetch asks the server: the desktop keeps no cache to expire.
  if (fetching_) {
    if (done) done(false);  // one at a time
    return;
  }
  if (remoteValuesUrl.empty()) {
    if (done) done(false);
    return;
  }
  fetchDone_ = std::move(done);
  // An address that already has a query gets "&appid=", any other "?appid=".
  const char sep = remoteValuesUrl.find('?') == std::string::npos ? '?' : '&';
  fetching_ = runtime().http().Get(remoteValuesUrl + sep + "appid=" + appId, {10, kMaxRemoteBytes});
}

void StudioAnalytics::EndFetch() {
  auto request = std::move(fetching_);
  fetching_.reset();
  bool ok = false;
  if (request->succeeded()) {
    auto parsed = json_read::Parse(request->body());
    if (parsed.ok() && parsed.value.is_object()) {
      // Cleared only once a valid object has arrived, so a failed fetch keeps the earlier values.
      // Entries that are nested, null or too long are skipped without failing the fetch.
      fetched_.clear();
      for (const auto& [key, value] : parsed.value.items())
        if (Scalar(value) && key.size() <= 128) fetched_[key] = value;
      ok = true;
    } else {
      log::ErrorOnce("analytics.remote",
                     "remote values: the answer is not a JSON object; the defaults stay");
    }
  }
  // fetching_ is already empty and the callback is moved to a local, so `done` may itself start
  // another fetch.
  if (auto done = std::move(fetchDone_)) done(ok);
}

// Replaces the whole set: a key absent from the latest fetch goes back to its default.
void StudioAnalytics::ActivateFetched() { active_ = fetched_; }

std::optional<nlohmann::json> StudioAnalytics::GetRemote(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

void StudioAnalytics::LogEvent(const std::string& name,
                               const std::optional<AnalyticsParam>& param) {
  nlohmann::json event = {{"name", EventName(name)}, {"params", nlohmann::json::object()}};
  if (param) std::visit([&](auto v) { event["params"][EventName(param->name)] = v; }, param->value);
  runtime().analyticsEvents().Append(event.dump());
}

void StudioAnalytics::Update() {
  if (fetching_ && fetching_->done()) EndFetch();
  if (sending_) {
    if (sending_->done()) EndSend();
    return;
  }
  if (collectorUrl.empty()) return;
  AnalyticsEvents& events = runtime().analyticsEvents();
  if (events.Count() == 0) return;
  // A full batch goes at once, unless the collector was down last time.
  const bool full = events.Count() >= kBatch && backoff_ <= kSendSeconds;
  if (!full && RealTime() < nextSend_) return;
  Send();
}

void StudioAnalytics::Send() {
  const auto batch = runtime().analyticsEvents().Oldest(kBatch);
  std::string body = "[";
  for (std::size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i].json;
  body += "]";
  // Update calls this only with events in the store, so back() has an element. Remembering the
  // last id sent lets EndSend leave events logged during the request in the store.
  sendingThrough_ = batch.back().id;
  sending_ =
      runtime().http().PostForm(collectorUrl, {{"appid", appId}, {"events", body}}, {10, 4096});
}

void StudioAnalytics::EndSend() {
  auto request = std::move(sending_);
  sending_.reset();
  if (request->succeeded()) {
    runtime().analyticsEvents().RemoveThrough(sendingThrough_);
    backoff_ = kSendSeconds;
  } else {
    log::ErrorOnce("analytics.collector", "analytics: the collector did not take the events (" +
                                              request->error() + "); they are kept for later");
    // Repeated failures wait 20, 40, 80, then 160 s, and stay there until a send succeeds.
    backoff_ = std::min(backoff_ * 2, kMaxBackoff);
  }
  nextSend_ = RealTime() + backoff_;
}

}  // namespace ps
