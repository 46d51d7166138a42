/*
 * Runs the level scene from start-up to exit. Awake makes the controller reachable, builds the
 * stored level and vehicle and leaves the HUD hidden until StartGame shows it and starts the
 * countdown. Update then drives the timer, the back key and the coin counter, while the parts
 * report finished work through callbacks set in the constructor. Pausing stops the game clock and
 * mutes the sound, so each way out of the pause page sets the clock going again before anything
 * else waits on it. LoadMenu and LoadLevelAgain are timed routines that end by loading a scene.
 */
#include "level/game_manager.h"

#include <algorithm>

#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "core/audio.h"
#include "core/back_handler.h"
#include "core/log.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/tween.h"
#include "core/ui.h"
#include "core/vehicle_camera.h"
#include "data/audio_switches.h"
#include "data/game_data.h"

namespace ps {

const MethodTable* GameManager::Methods() const {
  // Built on the first call and shared after that. Each string is a lookup name the compiler
  // cannot check against its callers, so renaming a method means checking both.
  static const MethodTable table{
      {"ShowCBannerAd", Bind<&GameManager::ShowCBannerAd>()},
      {"ChangeCBannerPos", Bind<&GameManager::ChangeCBannerPos>()},
      {"CheckForLevelFailedByTime", Bind<&GameManager::CheckForLevelFailedByTime>()},
      {"StartGame", Bind<&GameManager::StartGame>()},
      {"ShowBanner", Bind<&GameManager::ShowBanner>()},
      {"HideBanner", Bind<&GameManager::HideBanner>()},
      {"TweenSaveMeCrash", Bind<&GameManager::TweenSaveMeCrash>()},
      {"ShowLevelFailed", Bind<&GameManager::ShowLevelFailed>()},
      {"EnableNRButtons", Bind<&GameManager::EnableNRButtons>()},
  };
  return &table;
}

// The concerns hand back where their work ends in another's.
GameManager::GameManager() {
  // The callbacks capture this; the parts that hold them are members, so they do not outlive the
  // controller.
  parking.onHeld = [this] {
    LoadEffect();
    HideAllInGameContent();
  };
  parking.onParked = [this] { OnLevelCompleted(); };
  bonus.onClaimed = [this] { CheckForLuckyPanelElseLoadMenu(); };
}

void GameManager::Awake() {
  // The count starts at 3 rather than 0, and CoinHandler adds its pickups on top.
  GameData::starCollected = 3;
  GameData::SetCanSavePlayerTo("false");
  // Parity comes from the raw stored number, not the one SetCar settles on: with ten levels, a
  // stored 13 plays level 10 under skybox2.
  runtime().renderSettings().skybox = GameData::GetLevel() % 2 != 0 ? skybox2 : skybox1;
  if (canvasPages) canvasPages->SetActive(true);
  // Publishing and linking come before SetCar, so components that come alive with the level or
  // vehicle can already find the controller.
  Publish(this);
  Linked<LevelLink>::Link(this);
  Linked<LevelVehicleLink>::Link(this);
  HideGPlus();
  HideBanner();
  SetCar();
  HideAllInGameContent();
  SetAvailablityList();
  UpdateCurrency();
}

namespace {
// A stored number with no element falls back to the nearest one there is,
// so a level beyond the last plays the last instead of failing.
template <class T, class Present>
int ClampIndex(const std::vector<T>& items, int wanted, Present present, const char* what) {
  // Finds the highest filled element. Index 0 is never a candidate, which leaves 0 free to mean
  // that there is nothing to choose. With 1, 2 and 4 filled, a wanted 3 gives 2, 9 gives 4 and 0
  // gives 1; with only 3 filled, a wanted 1 walks down to 0 and then up to 3. The upward walk
  // needs no bound because last is known to be filled.
  int last = 0;
  for (int i = 1; i < static_cast<int>(items.size()); ++i)
    if (present(items[static_cast<std::size_t>(i)])) last = i;
  if (last == 0) return 0;
  if (wanted >= 1 && wanted <= last && present(items[static_cast<std::size_t>(wanted)]))
    return wanted;
  // The nearest one below the wanted number, else the first there is.
  int chosen = wanted < 1 ? 1 : std::min(wanted, last);
  while (chosen > 0 && !present(items[static_cast<std::size_t>(chosen)])) --chosen;
  if (chosen == 0)
    while (!present(items[static_cast<std::size_t>(++chosen)])) {
    }
  log::Warn(std::string("no ") + what + " " + std::to_string(wanted) + ", using " +
            std::to_string(chosen));
  return chosen;
}
}  // namespace

void GameManager::SetCar() {
  auto hasObject = [](GameObject* o) { return o != nullptr; };
  int level = ClampIndex(Levels, GameData::GetLevel(), hasObject, "level");
  if (level == 0) {
    log::Error("the level scene has no levels");
    return;
  }
  Levels[static_cast<std::size_t>(level)]->SetActive(true);
  // Indexed by the level actually chosen. A missing marker is allowed: the vehicle then keeps the
  // pose it was instantiated with.
  GameObject* marker =
      level < static_cast<int>(carPos.size()) ? carPos[static_cast<std::size_t>(level)] : nullptr;
  player = NewPlayerVehicle();
  if (!player) return;
  // Placing comes before activation and the camera hand-over, so the camera is given a vehicle
  // already standing at its marker.
  if (marker) {
    player->transform().SetPosition(marker->transform().position());
    player->transform().SetLocalEulerAngles(marker->transform().localEulerAngles());
  }
  player->SetActive(true);
  if (auto* cam = runtime().FindObjectOfType<VehicleCamera>()) cam->SetTarget(&player->transform());
}

GameObject* GameManager::NewPlayerVehicle() {
  // Car mode 1 picks rally; any other stored value picks retro.
  auto& family = GameData::GetCarMode() == 1 ? rally : retro;
  int vehicle = ClampIndex(
      family, GameData::GetVehicleNo(), [](const Prefab& p) { return bool(p); }, "vehicle");
  if (vehicle == 0) {
    log::Error("the level scene has no vehicles of that family");
    return nullptr;
  }
  return family[static_cast<std::size_t>(vehicle)].Instantiate(runtime());
}

void GameManager::StartGame() {
  countdown.StartTimer();
  ShowAllInGameContent();
  trace::Emit("level", {{"state", "start"}, {"level", GameData::GetLevel()}});
}

void GameManager::HideAllInGameContent() {
  for (Image* img : InGameContent)
    if (img) img->gameObject().SetActive(false);
  for (Image* img : ingameImages)
    if (img) img->SetEnabled(false);
}

void GameManager::ShowAllInGameContent() {
  for (Image* img : InGameContent)
    if (img) img->gameObject().SetActive(true);
  for (Image* img : ingameImages)
    if (img) img->SetEnabled(true);
}

void GameManager::Update() {
  TimerHandler();
  HandleBackEvent();
  UpdateCurrency();
}

// Pickups, continues, videos and bonuses all change the balance, some from
// outside the controller, so the counter reads it each frame.
void GameManager::UpdateCurrency() {
  const int coins = GameData::GetCoins();
  // The text is rebuilt only when the balance has changed. Without a counter shownCoins_ is left
  // alone, so one wired later is still filled in.
  if (!coinsText || coins == shownCoins_) return;
  shownCoins_ = coins;
  coinsText->text = std::to_string(coins);
}

void GameManager::HandleBackEvent() {
  if (!runtime().input().GetKeyDown(Key::kEscape)) return;
  // A page over the level closes on the key itself.
  if (BackHandler::AnyUp(runtime())) return;
  // The end-of-play panel is tested before the pause page, so with both up the key leaves for the
  // menu. With neither up, it pauses.
  if (isPageThere)
    OnHomeCom();
  else if (pausePanel && pausePanel->activeInHierarchy())
    OnHidePause();
  else
    OnPauseBtn();
}

void GameManager::RestoreVolumeFromSetting() {
  // Only ever raises the volume: with sound switched off it leaves the current level, where
  // CheckSound would set 0.
  if (IsSoundOn()) runtime().SetMasterVolume(1);
}

void GameManager::OnPauseBtn() {
  OnClick();
  runtime().SetMasterVolume(0);
  runtime().clock().timeScale = 0;
  HideAllInGameContent();
  StartRoutine(ShowAd("paused", 0, 0));
  ShowBanner();
  if (pausePanel) pausePanel->SetActive(true);
}

void GameManager::OnHidePause() {
  OnClick();
  RestoreVolumeFromSetting();
  runtime().clock().timeScale = 1;
  ShowAllInGameContent();
  if (pausePanel) pausePanel->SetActive(false);
  CheckSound();
  HideBanner();
}

void GameManager::OnHomePause() {
  OnClick();
  // The clock must run again before LoadMenu starts, because its waits count game seconds and
  // would not end at a time scale of 0.
  runtime().clock().timeScale = 1;
  if (pausePanel) pausePanel->SetActive(false);
  RestoreVolumeFromSetting();
  StartRoutine(LoadMenu());
}

void GameManager::OnRetryPause() {
  OnClick();
  runtime().clock().timeScale = 1;
  RestoreVolumeFromSetting();
  if (pausePanel) pausePanel->SetActive(false);
  StartRoutine(LoadLevelAgain());
}

void GameManager::OnHomeCom() {
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
  OnClick();
  DeTweenLevelCompleted();
  StartRoutine(LoadMenu());
}

void GameManager::CheckSound() { runtime().SetMasterVolume(IsSoundOn() ? 1 : 0); }

void GameManager::FirstTimeSoundOn() {
  Prefs& p = runtime().prefs();
  // The stored flag limits this to one run, so a player who later turns the sound off is not
  // overruled.
  if (p.GetInt("OneTimeSoundCheck", 0) != 0) return;
  p.SetString("Sound", "On");
  p.SetInt("OneTimeSoundCheck", 1);
  runtime().SetMasterVolume(1);
}

void GameManager::ShowRandomTip() {
  // The bound 8 matches the size of msg and has to change with it.
  if (loadingMsg) loadingMsg->text = msg[static_cast<std::size_t>(random::Range(0, 8))];
}

Routine GameManager::LoadMenu() {
  ShowBanner();
  ShowGPlus();
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
  if (luckyPanel) luckyPanel->SetActive(false);
  if (loadingPanel) loadingPanel->SetActive(true);
  ShowRandomTip();
  // The waits add up to 5.1 s: the ad is requested at 1.1 s, the banner at 2.1 s and the scene
  // change comes last.
  co_await WaitSeconds(0.65f);
  co_await WaitSeconds(0.45f);
  StartRoutine(ShowAd("loading", 0, 0));
  co_await WaitSeconds(1.0f);
  ShowBanner();
  co_await WaitSeconds(3.0f);
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
  runtime().scenes().Load("Menu");
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
}

Routine GameManager::LoadLevelAgain() {
  ShowGPlus();
  if (luckyPanel) luckyPanel->SetActive(false);
  if (JAdsHandler::instance) JAdsHandler::instance->HideAll();
  if (loadingPanel) loadingPanel->SetActive(true);
  ShowRandomTip();
  // Shorter than the way to the menu: the ad is requested at 0.5 s, the banner at 1.5 s and the
  // scene reloads at 4.5 s.
  co_await WaitSeconds(0.5f);
  StartRoutine(ShowAd("loading", 0, 0));
  co_await WaitSeconds(1.0f);
  ShowBanner();
  co_await WaitSeconds(3.0f);
  runtime().scenes().Load("InGame");
}

void GameManager::OnClick() {
  // Kept across scene loads, so a click that leaves the scene is not cut off.
  if (GameObject* sound = PlaySoundAtCamera(runtime(), "ButtonClick"))
    runtime().DontDestroyOnLoad(*sound);
}

}  // namespace ps
