/*
 * Connects the game to the analytics SDK: start-up, messaging, remote values and events. Awake
 * starts the SDK's default app and queues the messaging and remote value steps by name. The remote
 * step hands over the defaults, then a routine waits for the fetch and activates it. The event
 * methods go through Log, which writes a trace even without an SDK. `sdk` may be null, and the
 * calls on it are then skipped.
 */
#include "services/j_firebase_manager.h"

#include <memory>

#include "core/analytics_sdk.h"
#include "core/log.h"
#include "core/routine.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"

namespace ps {
namespace {

// The SDK's predefined names.
constexpr const char* kEventLogin = "login";
constexpr const char* kEventPostScore = "post_score";
constexpr const char* kEventLevelUp = "level_up";
constexpr const char* kParameterScore = "score";
constexpr const char* kParameterLevel = "level";

void DependencyError(int status) {
  log::Error("Could not resolve all Firebase dependencies: " + std::to_string(status));
}

Routine FetchRemote(AnalyticsSdk* sdk) {
  // Shared: the SDK may answer after this routine has ended with its object.
  struct Outcome {
    bool done = false, ok = false;
  };
  auto outcome = std::make_shared<Outcome>();
  sdk->FetchRemote(0, [outcome](bool succeeded) {
    // `ok` is written before `done`, because the wait ends on `done` and `ok` is read straight
    // after.
    outcome->ok = succeeded;
    outcome->done = true;
  });
  // The frame holds `outcome`; the wait reads it through a plain pointer, as
  // GCC 12 loses count of a shared_ptr captured in a co_await's operand.
  const Outcome* seen = outcome.get();
  co_await WaitUntil([seen] { return seen->done; });
  // A desktop run without the studio server is ordinary: the debug log.
  log::Debug(outcome->ok ? "Completed." : "Faild.");
  // Reached after a failed fetch as well: `ok` only chooses the logged word.
  sdk->ActivateFetched();
}

}  // namespace

// The keys have to match the strings Awake passes to Invoke, so rename a method in both places.
const MethodTable* JFirebaseManager::Methods() const {
  static const MethodTable table = {
      {"EnableMessaging", Bind<&JFirebaseManager::EnableMessaging>()},
      {"SetRemoteDefaultValues", Bind<&JFirebaseManager::SetRemoteDefaultValues>()},
  };
  return &table;
}

void JFirebaseManager::Awake() {
  runtime().DontDestroyOnLoad(gameObject());
  CheckGooglePlayServicesIsUptoDate();
  // Both calls are delayed, which lets SetCrashlytics below start the default app first.
  Invoke("EnableMessaging", 1);
  Invoke("SetRemoteDefaultValues", 1);
  SetCrashlytics();
  Publish(this);
}

void JFirebaseManager::CheckGooglePlayServicesIsUptoDate() {
  if (!sdk) return;
  if (const int status = sdk->CheckAndFixDependencies(); status != 0) DependencyError(status);
}

void JFirebaseManager::SetCrashlytics() {
  if (!sdk) return;
  // The status is asked for again here because the app may start only when it is 0.
  const int status = sdk->CheckAndFixDependencies();
  if (status == 0)
    sdk->StartDefaultApp();
  else
    DependencyError(status);
}

void JFirebaseManager::EnableMessaging() {
  if (!sdk || messaging_) return;  // subscribed once: a handler added twice would run twice
  // Set only once an SDK is present, so a call made without one leaves a later call free to
  // subscribe.
  messaging_ = true;
  // Both handlers hold a bare `this`, so this object must live as long as the SDK can call them.
  sdk->tokenReceived.Add([this](const std::string& token) { OnTokenReceived(token); });
  sdk->messageReceived.Add([this](const std::string& from) { OnMessageReceived(from); });
}

void JFirebaseManager::SetRemoteDefaultValues() {
  if (defaultsSet_) return;
  // Unlike `messaging_`, this is set even without an SDK: a second call does nothing.
  defaultsSet_ = true;
  defaults["propertyname_int"] = 3;
  // The defaults go in before the fetch starts.
  if (sdk) sdk->SetRemoteDefaults(defaults);
  GetRemoteValue();
}

void JFirebaseManager::GetRemoteValue() {
  if (sdk) StartRoutine(FetchRemote(sdk));
}

void JFirebaseManager::GetFirebaseSetValue() {
  if (sdk) (void)sdk->GetRemote("propertyname_int");
}

void JFirebaseManager::OnTokenReceived(const std::string& token) {
  log::Debug("Received Registration Token: " + token);
  if (tokenText) tokenText->text = "Token " + token;
}

void JFirebaseManager::OnMessageReceived(const std::string& from) {
  log::Debug("Received a new message from: " + from);
  if (messgeText) messgeText->text = "Message Text " + from;
}

void JFirebaseManager::Log(const std::string& name, const nlohmann::json& params) {
  trace::Emit("analytics", {{"name", name}, {"params", params}});
  if (!sdk) return;
  if (params.empty()) {
    sdk->LogEvent(name, std::nullopt);
    return;
  }
  // Only the first entry reaches the SDK, while the trace gets them all; the callers below pass
  // one at most. Its value must be a number, as get<double> throws on text.
  const auto it = params.begin();
  AnalyticsParam p{it.key(), 0LL};
  if (it->is_number_integer())
    p.value = it->get<long long>();
  else
    p.value = it->get<double>();
  sdk->LogEvent(name, p);
}

void JFirebaseManager::AnalyticEvent1() { Log(kEventLogin, nlohmann::json::object()); }

void JFirebaseManager::AnalyticEventScore(int score) {
  // The nested braces make a JSON object: a score of 40 becomes {"score": 40}.
  Log(kEventPostScore, {{kParameterScore, score}});
}

void JFirebaseManager::AnalyticEventLevelUp(int levelUp) {
  Log(kEventLevelUp, {{kParameterLevel, levelUp}});
}

void JFirebaseManager::AnalyticEventProgress(float progressVal) {
  Log("progress", {{"percent", static_cast<double>(progressVal)}});
}

void JFirebaseManager::AnalyticEventError(const std::string& error) {
  // One count runs across all error texts: if the first error sends 1, a different one after it
  // sends 2.
  ++errorCount;
  Log(error, {{"percent", errorCount}});
}

void JFirebaseManager::AnalyticEventClaimReward(const std::string& reward) {
  ++claimCount;
  Log(reward, {{"percent", claimCount}});
}

}  // namespace ps
