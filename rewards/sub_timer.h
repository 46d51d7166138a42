// A countdown for rewards that come back after a waiting time. The next
// time lives in the store under `prefString` (local date-time text), so it
// survives restarts; the labels show what is left, and when the time has
// come the neighbours on the same object hear "GainSomethingByTime" at each
// refresh until one of them answers with "StartNextTime".
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/component.h"

namespace ps {

class Text;

class SubTimer : public Component {
 public:
  using lootWord = std::function<std::string()>;

  // --- settings, per instance
  std::string prefString;
  int hoursToGo = 0;
  int minuteToGo = 30;
  int secondsToGo = 0;
  bool shouldContinuToNextTime = false;
  bool useTextSystem = false;
  std::string emptyText;
  std::string text;               // "{0}" style placeholders, one per key
  std::vector<std::string> keys;  // in placeholder order
  std::string dicKeyType;         // the key of this timer's own word function
  std::map<std::string, lootWord> lootWords;
  float updateDelay = 0;  // real seconds between refreshes; 0 or less never refreshes

  // --- labels
  std::vector<Text*> timeTextMesh;  // the first is written, the others copy it
  Text* timeTextUI = nullptr;

  void Awake() override;
  void Update() override;
  const MethodTable* Methods() const override;

  void Initialize();
  void StartNextTime();
  void FinishTime();
  void UpdateLabel();
  void UpdateStuff();

  // The label text for a stored next time `remainingSeconds` away: two-digit
  // minutes and seconds, or whole days with " Days" from one day on.
  static std::string FormatRemaining(long long remainingSeconds);
  // `format` with each {n} replaced by args[n]; an index with no argument
  // stays as written.
  static std::string Compose(const std::string& format, const std::vector<std::string>& args);

 private:
  std::string RemainingWord();
  void StoreNextTime(long long secondsFromNow);

  bool initialized = false;
  float lastTime = 0;
};

}  // namespace ps
