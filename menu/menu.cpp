/*
 * Runs the menu scene: it picks the first screen, keeps the coin counter and music current, pays
 * out watched videos and leads into a level. A video's callback goes by rewards.rewardFor, set
 * when the video was requested, to the part that asked for it. Delayed steps go through Invoke by
 * name, and LoadGame runs as a routine over several frames.
 */
#include "menu/menu.h"

#include "ads/j_all_calls.h"
#include "core/audio.h"
#include "core/back_handler.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/audio_switches.h"
#include "data/game_data.h"
#include "rewards/pop_up_manager.h"

namespace ps {

Menu::Menu() {
  // The screens are built before the level list and the showroom, so they reach both through these
  // hooks, set once every part exists.
  screens.scrollLevelList = [this] { levelList.SetPosition(); };
  screens.closeShowroom = [this] { showroom.DeTweenPlayerSelection(); };
}

const MethodTable* Menu::Methods() const {
  // Names passed to Invoke, such as "TweenPlayerSelection", "UpdateCurrency" and
  // "ShowRewardVideo", have to match an entry here letter for letter.
  static const MethodTable table{
      {"TweenMenu", Bind<&Menu::TweenMenu>()},
      {"TweenSettings", Bind<&Menu::TweenSettings>()},
      {"TweenStore", Bind<&Menu::TweenStore>()},
      {"TweenLevelSelection", Bind<&Menu::TweenLevelSelection>()},
      {"TweenPlayerSelection", Bind<&Menu::TweenPlayerSelection>()},
      {"UpdateCurrency", Bind<&Menu::UpdateCurrency>()},
      {"ShowRewardVideo", Bind<&Menu::ShowRewardVideo>()},
  };
  return &table;
}

void Menu::Awake() {
  Publish(this);
  Link(this);
  BackgroundMusic::instance = this;
}

void Menu::Start() {
  CheckBgMusic();
  UpdateCurrency();
  if (GameData::GetComeFrom() == "Com")
    TweenLevelSelection();
  else
    TweenMenu();
  SetCarIndex();
  SetCarMode();
  HideBanner();
  HideGPlus();
  // Cleared only after the test above has used it, so "Com" opens the level list for one start and
  // not for the next.
  GameData::SetComeFrom("");
}

void Menu::Update() {
  // A page over the menu closes on the key itself.
  if (BackHandler::AnyUp(runtime())) return;
  if (runtime().input().GetKeyDown(Key::kEscape)) HandleExitPage();
}

void Menu::OnDestroy() {
  // Cleared only while it still points here, so another owner that has since taken over the music
  // stays.
  if (BackgroundMusic::instance == this) BackgroundMusic::instance = nullptr;
}

void Menu::UpdateCurrency() {
  if (coinsTxt) coinsTxt->text = std::to_string(GameData::GetCoins());
}

void Menu::CheckBgMusic() {
  if (!bgSource) return;
  bgSource->loop = true;
  bool on = IsMusicOn();
  bgSource->SetEnabled(on);
  // A track already playing is left alone, so repeated calls do not restart it.
  if (on && !bgSource->isPlaying()) bgSource->Play();
}

void Menu::OnClick() { PlayClickSound(runtime()); }

void Menu::OnWatchToGetCoins() {
  OnClick();
  rewards.Request("Coins");
}

void Menu::ShowRewardVideo() { MenuRewards::RequestAgain(); }

void Menu::OnCallBackVideo() {
  if (rewards.rewardFor == "Coins") {
    MenuRewards::PayForCoinsVideo();
    Invoke("UpdateCurrency", 0.8f);
  } else if (rewards.rewardFor == "Level") {
    levelList.OnVideoWatched();
  } else if (rewards.rewardFor == "Car") {
    showroom.OnVideoWatched();
  }
}

void Menu::OnClaimDailyReward() {
  // The panel can fall due over any screen.
  screens.ReopenAfterDailyClaim();
  UpdateCurrency();
}

void Menu::CallBackOnYouTubeSubscripe() {
  SetAvailablityList();
  if (PopUpManager::instance)
    PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::ok,
                                       PopUpManager::TypeOfMessage::youtubsubsSucc);
  Invoke("UpdateCurrency", 0.8f);
}

Routine Menu::LoadGame() {
  if (loadingPage) loadingPage->SetActive(true);
  if (loadingMsg) loadingMsg->text = msg[static_cast<std::size_t>(random::Range(0, 8))];
  if (JAllCalls::instance) JAllCalls::instance->HideAll();
  ShowBanner();
  co_await WaitSeconds(0.5f);
  // The ad runs as a routine of its own, so the waits here go on beside it: 0.5 + 1 + 3 = 4.5
  // seconds until the scene is loaded.
  StartRoutine(ShowAd("loading", 0, 0));
  co_await WaitSeconds(1.0f);
  ShowBanner();
  co_await WaitSeconds(3.0f);
  HideBanner();
  runtime().scenes().Load("InGame");
}

}  // namespace ps
