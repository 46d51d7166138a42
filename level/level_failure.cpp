/*
 * Opens and closes the panels of a lost level by tweening their scale, and takes the coin price of
 * a continue. Crashed records the reason and returns the name of the next step instead of running
 * it. ShowLevelFailed reads that reason later to choose its message. A panel pointer that is null
 * skips its tween.
 */
#include "level/level_failure.h"

#include "core/audio.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "core/ui.h"
#include "data/audio_switches.h"
#include "data/game_data.h"
#include "services/j_notification.h"

namespace ps {
namespace {

// Panels open to scale 1 and close to 0 on x and y, keeping z.
void ScalePanel(GameObject* panel, float to) {
  if (!panel) return;
  float z = panel->transform().localScale().z;
  panel->runtime().tweens().ScaleTo(*panel, {to, to, z}, TweenParams::Over(1));
}

}  // namespace

// The returned strings match method names of this class; when to run the step is left to the
// caller.
const char* LevelFailure::Crashed(bool canSave) {
  if (crashSound) crashSound->Play();
  failReason = "crash";
  return canSave ? "TweenSaveMeCrash" : "ShowLevelFailed";
}

void LevelFailure::TweenSaveMeCrash() { ScalePanel(saveMeCrash, 1); }
void LevelFailure::DeTweenSaveMeCrash() { ScalePanel(saveMeCrash, 0); }

void LevelFailure::OpenSaveMe() {
  if (!saveMePanel) return;
  float z = saveMePanel->transform().localScale().z;
  owner_.runtime().tweens().ScaleTo(*saveMePanel, {1, 1, z}, TweenParams::Over(1));
}

void LevelFailure::CloseSaveMe() { ScalePanel(saveMePanel, 0); }

void LevelFailure::ShowLevelFailed() {
  // The music setting decides only about the sound; the message and the panel below appear either
  // way.
  if (levelFailedObj && IsMusicOn())
    if (auto* music = levelFailedObj->GetComponent<AudioSource>()) {
      music->SetEnabled(true);
      music->Play();
    }
  // Any reason other than "time" gives the crash message.
  if (levelFailedObjMsg)
    levelFailedObjMsg->text = failReason == "time" ? "Time is up! Try the level again?"
                                                   : "You crashed! Try the level again?";
  ScalePanel(levelFailedObj, 1);
}

void LevelFailure::CloseLevelFailed() { ScalePanel(levelFailedObj, 0); }

bool LevelFailure::PayForContinue() {
  int coins = GameData::GetCoins();
  // A balance of exactly 200 is enough and leaves 0; 199 shows the toast and stays untouched.
  if (coins < kTimeContinuePrice) {
    if (JNotification::instance) JNotification::instance->ToastMessage("Not Enough Coins");
    return false;
  }
  GameData::SetCoins(coins - kTimeContinuePrice);
  return true;
}

void LevelFailure::PlayEngineStart() {
  if (startCarSound)
    if (auto* sound = startCarSound->GetComponent<AudioSource>()) sound->Play();
}

}  // namespace ps
