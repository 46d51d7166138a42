/*
 * Counts down to a time kept as text in the store and writes what is left into the labels. Each
 * refresh asks lootWords for one word per key, and the word this timer registers under dicKeyType
 * does more than format: RemainingWord also notices that the time has come and sends the message.
 * The timer's own due check therefore runs only when UpdateLabel does, and only if `keys` contains
 * dicKeyType.
 */
#include "rewards/sub_timer.h"

#include <cstdio>

#include "core/date_time.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

const MethodTable* SubTimer::Methods() const {
  static const MethodTable table{
      {"StartNextTime", Bind<&SubTimer::StartNextTime>()},
  };
  return &table;
}

void SubTimer::Awake() {
  if (!initialized) Initialize();
}

void SubTimer::Initialize() {
  lootWords[dicKeyType] = [this] { return RemainingWord(); };
  initialized = true;
}

void SubTimer::Update() {
  if (updateDelay <= 0) return;
  const auto now = static_cast<float>(runtime().clock().unscaledTime);
  // lastTime starts at 0: with a delay of 1, a clock at 0.4 still waits, while one already at 12
  // refreshes at once.
  if (now < lastTime + updateDelay) return;
  lastTime = now;
  UpdateLabel();
}

void SubTimer::StoreNextTime(long long secondsFromNow) {
  runtime().prefs().SetString(
      prefString, FormatDateTime(AddSeconds(runtime().dateTime().Now(), secondsFromNow)));
}

void SubTimer::StartNextTime() {
  // The LL factors make the sum a long long, so large settings do not overflow int. The default
  // settings give 30 * 60 = 1800 seconds.
  StoreNextTime(hoursToGo * 3600LL + minuteToGo * 60LL + secondsToGo);
}

void SubTimer::FinishTime() { StoreNextTime(1); }

void SubTimer::UpdateLabel() {
  std::vector<std::string> args;
  args.reserve(keys.size());
  for (const std::string& key : keys) {
    auto it = lootWords.find(key);
    // An unknown key gets emptyText, and so does an empty function, which would throw if it were
    // called.
    args.push_back(it != lootWords.end() && it->second ? it->second() : emptyText);
  }
  const std::string out = Compose(text, args);
  for (std::size_t i = 0; i < timeTextMesh.size(); ++i)
    if (timeTextMesh[i]) timeTextMesh[i]->text = out;
  if (timeTextUI) timeTextUI->text = out;
}

void SubTimer::UpdateStuff() { gameObject().SendMessage("GainSomethingByTime"); }

std::string SubTimer::RemainingWord() {
  const LocalDateTime now = runtime().dateTime().Now();
  auto next = ParseDateTime(runtime().prefs().GetString(prefString));
  // A missing or unreadable time counts as due: the reward is offered and
  // the claim writes a valid time back.
  const long long remaining = next ? SecondsBetween(now, *next) : 0;
  if (remaining <= 0) {
    // Stores the next time before the message goes out. Without this setting the old time stays
    // due, and the message repeats until a listener restarts the timer.
    if (shouldContinuToNextTime) {
      log::Debug("SubTimer " + prefString + ": next time started");
      StartNextTime();
    }
    UpdateStuff();
    return emptyText;
  }
  if (!useTextSystem) return "";
  return FormatRemaining(remaining);
}

// 754 seconds give "12:34" and 172800 give "2 Days".
std::string SubTimer::FormatRemaining(long long remainingSeconds) {
  const long long days = remainingSeconds / 86400;
  if (days >= 1) return std::to_string(days) + " Days";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(remainingSeconds / 60 % 60),
                static_cast<int>(remainingSeconds % 60));
  return buf;
}

std::string SubTimer::Compose(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      std::size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        const std::string index = format.substr(i + 1, close - i - 1);
        // Six digits at most keep std::stoul in range. Text such as "{abc}" fails the digit test
        // and is copied as written, one character at a time.
        if (index.size() <= 6 && index.find_first_not_of("0123456789") == std::string::npos) {
          std::size_t n = std::stoul(index);
          if (n < args.size()) {
            out += args[n];
            // Jumps to the closing brace, which the loop's own step then passes; the inserted text
            // is not searched for placeholders.
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace ps
