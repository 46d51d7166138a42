// The level's countdown: a fixed time per level, the HUD's clock and the
// last-seconds beeps. What happens when the time is up is the controller's
// matter; Tick only says so.
#pragma once

#include <string>

#include "core/component.h"
#include "core/routine.h"

namespace ps {

class Text;

class LevelCountdown {
 public:
  explicit LevelCountdown(Component& owner) : owner_(owner) {}

  bool stopTimer = true;
  float levelTime = 60;
  float currentTime = 0;
  double _startTime = 0;
  Text* timerText = nullptr;
  bool isStartedBeap = false;
  RoutineHandle beapCouritne;

  void SetTimer();
  void StartTimer();
  // One frame of the clock. `pageUp`: an end-of-play panel is up, which
  // keeps the beeps and the time-out away. True when the time has run out.
  bool TimerHandler(bool pageUp);
  void BeamFiveSecond();
  Routine BeapNow();
  void StopBeeps();
  // A continue: a new allowance from now, the clock white again.
  void ContinueFor(float seconds);
  std::string GetTimeTaken();
  double SecondsPlayed() const;

  // "m:ss" as the HUD shows it.
  static std::string FormatCountdown(float seconds);
  // Seconds allowed for the raw stored level number.
  static float LevelTimeFor(int storedLevel);

 private:
  double Now() const;
  // The clock's text, made again only when its minute or second changes.
  const std::string& Shown(float seconds);
  Component& owner_;
  int shownMinutes_ = 0, shownSeconds_ = 0;
  std::string shown_;
};

}  // namespace ps
