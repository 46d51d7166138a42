// The level's countdown: a fixed time per level, the last-seconds beeps,
// and the save-me panel when the time has run out.
#include <cmath>
#include <cstdio>

#include "core/audio.h"
#include "core/camera.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "core/ui.h"
#include "level/game_manager.h"

namespace ps {

float GameManager::LevelTimeFor(int storedLevel) {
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

// The raw stored value, not GetLevel(): an absent "Level" gives 145 s.
void GameManager::SetTimer() { levelTime = LevelTimeFor(runtime().prefs().GetInt("Level", 0)); }

void GameManager::StartTimer() {
  SetTimer();
  stopTimer = false;
  _startTime = runtime().clock().time;
}

std::string GameManager::FormatCountdown(float seconds) {
  int m = static_cast<int>(std::floor(seconds / 60.0f));
  int s = static_cast<int>(std::floor(seconds - static_cast<float>(m) * 60.0f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
  return buf;
}

void GameManager::TimerHandler() {
  if (stopTimer) return;
  double elapsed = runtime().clock().time - _startTime;
  currentTime = levelTime - static_cast<float>(elapsed);
  std::string shown = FormatCountdown(currentTime);
  if (currentTime <= 5 && !isPageThere) BeamFiveSecond();
  if (currentTime <= 0) {
    if (timerText) timerText->text = "00:00";
    if (elapsed > 2 && !isPageThere) {
      isPageThere = true;
      OnSaveMe();
    }
  } else if (timerText) {
    timerText->text = shown;
  }
}

void GameManager::BeamFiveSecond() {
  if (isStartedBeap) return;
  isStartedBeap = true;
  beapCouritne = StartRoutine(BeapNow());
}

Routine GameManager::BeapNow() {
  if (timerText) timerText->color = Color::Red();
  for (int i = 0; i < 5; ++i) {
    PlaySoundAtCamera(runtime(), "BeapSound");
    co_await WaitSeconds(1.0f);
  }
}

void GameManager::OnSaveMe() {
  HideAllInGameContent();
  if (!saveMePanel) return;
  float z = saveMePanel->transform().localScale().z;
  runtime().tweens().ScaleTo(*saveMePanel, {1, 1, z}, TweenParams::Over(1));
}

void GameManager::CheckForLevelFailedByTime() {
  if (isPageThere) return;
  isPageThere = true;
  OnSaveMe();
}

std::string GameManager::GetTimeTaken() {
  currentTime = static_cast<float>(runtime().clock().time - _startTime);
  return FormatCountdown(currentTime);
}

}  // namespace ps
