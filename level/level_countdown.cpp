/*
 * Works out the remaining time afresh on each TimerHandler call, as an allowance less the time
 * since a recorded start. StartTimer and ContinueFor set both values and clear stopTimer; while
 * that flag is set, TimerHandler does nothing. GetTimeTaken and SecondsPlayed measure from the
 * same start. The last-seconds beeps run as a routine on the owner component, apart from the
 * clock, until they finish or StopBeeps ends them.
 */
#include "level/level_countdown.h"

#include <cmath>
#include <cstdio>

#include "core/audio.h"
#include "core/camera.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

// Numbers outside 0 to 20, negatives included, fall through to 340.
float LevelCountdown::LevelTimeFor(int storedLevel) {
  if (storedLevel == 0) return 145;
  if (storedLevel >= 1 && storedLevel <= 3) return 180;
  if (storedLevel == 4) return 240;
  if (storedLevel >= 5 && storedLevel <= 7) return 220;
  if (storedLevel == 8) return 200;
  if (storedLevel == 9) return 280;
  if (storedLevel == 10) return 360;
  if (storedLevel >= 11 && storedLevel <= 15) return 280;
  if (storedLevel >= 16 && storedLevel <= 20) return 300;
  return 340;
}

namespace {

struct MinutesSeconds {
  int m, s;
};

// Both parts round down: 125.7 gives 2 and 5, shown as "2:05".
MinutesSeconds Split(float seconds) {
  int m = static_cast<int>(std::floor(seconds / 60.0f));
  int s = static_cast<int>(std::floor(seconds - static_cast<float>(m) * 60.0f));
  return {m, s};
}

std::string Format(MinutesSeconds t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", t.m, t.s);
  return buf;
}

}  // namespace

std::string LevelCountdown::FormatCountdown(float seconds) { return Format(Split(seconds)); }

const std::string& LevelCountdown::Shown(float seconds) {
  const MinutesSeconds t = Split(seconds);
  // The empty test covers the first call, when a time of 0:00 would match the zeroed fields and
  // leave no text.
  if (shown_.empty() || t.m != shownMinutes_ || t.s != shownSeconds_) {
    shown_ = Format(t);
    shownMinutes_ = t.m;
    shownSeconds_ = t.s;
  }
  return shown_;
}

double LevelCountdown::Now() const { return owner_.runtime().clock().time; }

// The raw stored value, not GetLevel(): an absent "Level" gives 145 s.
void LevelCountdown::SetTimer() {
  levelTime = LevelTimeFor(owner_.runtime().prefs().GetInt("Level", 0));
}

void LevelCountdown::StartTimer() {
  SetTimer();
  stopTimer = false;
  _startTime = Now();
}

bool LevelCountdown::TimerHandler(bool pageUp) {
  if (stopTimer) return false;
  double elapsed = Now() - _startTime;
  currentTime = levelTime - static_cast<float>(elapsed);
  if (currentTime <= 5 && !pageUp) BeamFiveSecond();
  if (currentTime <= 0) {
    if (timerText) timerText->text = "00:00";
    // Even when the allowance is already used up, the time-out waits until more than two seconds
    // after the start.
    return elapsed > 2 && !pageUp;
  }
  if (timerText) timerText->text = Shown(currentTime);
  return false;
}

void LevelCountdown::BeamFiveSecond() {
  // TimerHandler asks again on each call in the last five seconds; the flag lets only the first
  // start a routine.
  if (isStartedBeap) return;
  isStartedBeap = true;
  beapCouritne = owner_.StartRoutine(BeapNow());
}

Routine LevelCountdown::BeapNow() {
  if (timerText) timerText->color = Color::Red();
  for (int i = 0; i < 5; ++i) {
    PlaySoundAtCamera(owner_.runtime(), "BeapSound");
    co_await WaitSeconds(1.0f);
  }
}

void LevelCountdown::StopBeeps() {
  if (beapCouritne) owner_.StopRoutine(beapCouritne);
}

void LevelCountdown::ContinueFor(float seconds) {
  if (timerText) timerText->color = Color::White();
  levelTime = seconds;
  _startTime = Now();
  stopTimer = false;
}

std::string LevelCountdown::GetTimeTaken() {
  // This replaces the remaining time with the elapsed time until TimerHandler next computes it.
  currentTime = static_cast<float>(Now() - _startTime);
  return FormatCountdown(currentTime);
}

// ContinueFor moves the start, so time played before a continue is not counted.
double LevelCountdown::SecondsPlayed() const { return Now() - _startTime; }

}  // namespace ps
