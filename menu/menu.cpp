#include "menu/menu.h"

#include "ads/j_ad_controller.h"
#include "ads/j_all_calls.h"
#include "core/audio.h"
#include "core/camera.h"
#include "core/log.h"
#include "core/random.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "data/audio_switches.h"
#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "rewards/pop_up_manager.h"
#include "rewards/reward_video.h"
#include "services/j_notification.h"

namespace ps {

const MethodTable* Menu::Methods() const {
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
  GameData::SetComeFrom("");
}

void Menu::Update() {
  if (runtime().input().GetKeyDown(Key::kEscape)) HandleExitPage();
}

void Menu::OnDestroy() {
  if (BackgroundMusic::instance == this) BackgroundMusic::instance = nullptr;
}

void Menu::SetCurrentPage(const std::string& page) {
  // The back button does nothing on the main screen, so it is not shown there.
  if (backBtn) backBtn->SetActive(page != "Menu");
  if (currentPage == page) return;
  currentPage = page;
  trace::Emit("page", {{"name", page}});
}

void Menu::UpdateCurrency() {
  if (coinsTxt) coinsTxt->text = std::to_string(GameData::GetCoins());
}

void Menu::CheckBgMusic() {
  if (!bgSource) return;
  bgSource->loop = true;
  bool on = IsMusicOn();
  bgSource->SetEnabled(on);
  if (on && !bgSource->isPlaying()) bgSource->Play();
}

void Menu::OnClick() {
  if (!IsSoundOn()) return;
  // Kept across scene loads, so a click that leaves the scene is not cut off.
  if (GameObject* sound = PlaySoundAtCamera(runtime(), "ButtonClick"))
    runtime().DontDestroyOnLoad(*sound);
}

void Menu::OnWatchToGetCoins() {
  OnClick();
  rewardFor = "Coins";
  RequestRewardVideo();
}

void Menu::ShowRewardVideo() { RequestRewardVideo(); }

void Menu::OnCallBackVideo() {
  if (rewardFor == "Coins") {
    GameData::AddCoins(500);
    if (JNotification::instance) JNotification::instance->ToastMessage("Successfully get coins");
    Invoke("UpdateCurrency", 0.8f);
    return;
  }
  if (rewardFor == "Level") {
    ++watchCount;
    GameData::AddAlreadyWatchVideo(levelToUnlock, 1, "Level");
    if (CurrentlevelBtn) CurrentlevelBtn->CheckLock();
    if (watchCount < VideosForLevel(levelToUnlock)) {
      Invoke("ShowRewardVideo", 0.5f);
    } else {
      CallBackUnlockLevelByVideo();
      watchCount = 0;
    }
    return;
  }
  if (rewardFor == "Car") {
    int n = GetCurrentPlayerIndex();
    ++watchCount;
    if (watchCount < watchCount_) {
      GameData::AddAlreadyWatchVideo(n, 1, "Car");
      Invoke("ShowRewardVideo", 0.5f);
    } else {
      if (PopUpManager::instance) PopUpManager::instance->OnClosePopUP();
      GameData::UnLockVehicle(n, CurrentKind());
      rewardFor = "";
      if (PopUpManager::instance)
        PopUpManager::instance->SetMessage(PopUpManager::TypeOfButton::yesNo,
                                           PopUpManager::TypeOfMessage::playerIsUnlock_Succ);
      watchCount = 0;
      CheckPlayerDetail();
    }
    UpdateWatchLabel(n);
  }
}

void Menu::OnClaimDailyReward() {
  // The panel can fall due over any screen. Settings, shop and showroom stay
  // as they are: the main screen opened over them would cover them and leave
  // their back button with nothing to do.
  if (currentPage == "LevelSelection")
    TweenLevelSelection();
  else if (currentPage != "Settings" && currentPage != "Shop" && currentPage != "PlayerSelection")
    TweenMenu();
  UpdateCurrency();
}

void Menu::SetAvailablityList() {
  bool subscribed = JAllCalls::IsSubscribeChannel();
  if (youtubeSubs_LS) youtubeSubs_LS->SetActive(!subscribed);
  if (freecredit_LS) freecredit_LS->SetActive(subscribed);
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
  StartRoutine(ShowAd("loading", 0, 0));
  co_await WaitSeconds(1.0f);
  ShowBanner();
  co_await WaitSeconds(3.0f);
  HideBanner();
  runtime().scenes().Load("InGame");
}

}  // namespace ps
