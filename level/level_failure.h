// Losing a level and going on: the crash's continue panel, the time-out's
// save-me panel and the level-failed panel with why it opened. Which panel
// follows which is the controller's matter.
#pragma once

#include <string>

#include "core/component.h"

namespace ps {

class AudioSource;
class GameObject;
class Text;

class LevelFailure {
 public:
  explicit LevelFailure(Component& owner) : owner_(owner) {}

  GameObject* saveMePanel = nullptr;
  GameObject* saveMeCrash = nullptr;
  GameObject* levelFailedObj = nullptr;  // carries the failure music
  Text* levelFailedObjMsg = nullptr;     // says why: a crash or the time
  GameObject* retryLF = nullptr;
  AudioSource* crashSound = nullptr;
  GameObject* startCarSound = nullptr;  // carries the engine-start sound
  // For the trace: what led to the level-failed panel.
  std::string failReason = "crash";

  static constexpr int kTimeContinuePrice = 200;
  static constexpr int kCoinVideoReward = 500;
  static constexpr int kXCoinsReward = 200;
  static constexpr float kContinueSeconds = 60;
  static constexpr float kCrashPanelDelay = 2;
  static constexpr float kRespawnHeight = 5;

  // The crash's sound; the panel to show after kCrashPanelDelay.
  const char* Crashed(bool canSave);
  void TweenSaveMeCrash();
  void DeTweenSaveMeCrash();
  void OpenSaveMe();
  void CloseSaveMe();
  // The level-failed panel with its music and the reason.
  void ShowLevelFailed();
  void CloseLevelFailed();
  // Takes the continue's price from the balance; false if it is short.
  static bool PayForContinue();
  void PlayEngineStart();

 private:
  Component& owner_;
};

}  // namespace ps
