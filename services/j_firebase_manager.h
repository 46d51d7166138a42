// Analytics events and remote values. Starts by itself when its object
// first becomes active and keeps that object across scene loads; every
// event is also traced as "analytics". The game's scenes do not call it.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class AnalyticsSdk;
class Text;

class JFirebaseManager : public Component, public Published<JFirebaseManager> {
 public:
  AnalyticsSdk* sdk = nullptr;  // none: events are only traced
  Text* tokenText = nullptr;    // optional
  Text* messgeText = nullptr;   // optional

  std::map<std::string, nlohmann::json> defaults;
  int errorCount = 0;
  int claimCount = 0;

  void Awake() override;
  const MethodTable* Methods() const override;

  void CheckGooglePlayServicesIsUptoDate();
  void SetCrashlytics();
  void EnableMessaging();
  void SetRemoteDefaultValues();
  void GetRemoteValue();
  void GetFirebaseSetValue();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& from);

  void AnalyticEvent1();
  void AnalyticEventScore(int score);
  void AnalyticEventLevelUp(int levelUp);
  void AnalyticEventProgress(float progressVal);
  void AnalyticEventError(const std::string& error);
  void AnalyticEventClaimReward(const std::string& reward);

 private:
  void Log(const std::string& name, const nlohmann::json& params);
  bool defaultsSet_ = false;
  bool messaging_ = false;
};

}  // namespace ps
