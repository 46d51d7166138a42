// The vehicle showroom: two families of models on a turntable, browsing,
// buying with coins, unlocking by videos, and play.
#include <algorithm>

#include "core/animator.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "rewards/pop_up_manager.h"
#include "rewards/reward_video.h"

namespace ps {
namespace {

constexpr Vec3 kModelSpot{0.2f, 1.48f, 0.69f};

template <std::size_t N>
int At(const std::array<int, N>& table, int n) {
  return n >= 0 && n < static_cast<int>(N) ? table[static_cast<std::size_t>(n)] : 0;
}

GameObject* At(const std::vector<GameObject*>& list, int n) {
  return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n)] : nullptr;
}

void ScaleTo(GameObject* o, Vec3 to) {
  if (o) o->runtime().tweens().ScaleTo(*o, to, TweenParams::Over(0.25f, Ease::kEaseInCirc));
}

void ScaleNow(GameObject* o, Vec3 to) {
  if (!o) return;
  o->runtime().tweens().Stop(*o);
  o->transform().SetLocalScale(to);
}

void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void PopUp(PopUpManager::TypeOfButton b, PopUpManager::TypeOfMessage m) {
  if (PopUpManager::instance) PopUpManager::instance->SetMessage(b, m);
}

}  // namespace

int Menu::CurrentKind() const { return GameData::GetCarMode() == 1 ? 1 : 2; }

int Menu::TopIndex(int kind) const {
  const auto& models = kind == 1 ? rallyCars : retroCars;
  return models.size() > 1 ? static_cast<int>(models.size()) - 1 : 1;
}

int& Menu::IndexOf(int kind) { return kind == 1 ? indexRallycar : indexRetroCar; }

int Menu::GetCurrentPlayerIndex() { return IndexOf(CurrentKind()); }

GameObject* Menu::ModelOnDisplay() {
  return At(CurrentKind() == 1 ? rallyCars : retroCars, GetCurrentPlayerIndex());
}

void Menu::HideShownModels() {
  SetActive(At(rallyCars, indexRallycar), false);
  SetActive(At(retroCars, indexRetroCar), false);
}

void Menu::SetCamIndex(int index) {
  if (!cam) return;
  if (auto* animator = cam->GetComponent<Animator>()) animator->SetInteger("Index", index);
}

void Menu::UpdateWatchLabel(int n) {
  if (watchToUnlockCarNText)
    watchToUnlockCarNText->text =
        std::to_string(At(watchNTime, n) - GameData::AlreadyWatchVideo(n, "Car")) + "X";
}

int Menu::GetNVideoCount() {
  int n = GetCurrentPlayerIndex();
  return At(watchNTime, n) - GameData::AlreadyWatchVideo(n, "Car");
}

// A stored vehicle number beyond the family's models shows the nearest one.
void Menu::SetCarIndex() {
  int kind = CurrentKind();
  IndexOf(kind) = std::clamp(GameData::GetVehicleNo(), 1, TopIndex(kind));
}

void Menu::SetCarMode() {
  for (GameObject* tab : tapType) SetActive(tab, false);
  SetActive(At(tapType, CurrentKind()), true);
}

void Menu::TweenPlayerSelection() {
  ShowPageAd("upgrade");
  SetActive(defaultCar, false);
  SetCamIndex(1);
  SetCurrentPage("PlayerSelection");
  if (topBa_Playerr)
    runtime().tweens().MoveTo(*topBa_Playerr, {0, 0, 0},
                              TweenParams::Over(0.25f, Ease::kEaseInCirc));
  ScaleTo(nextPlayerBtn, {1, 1, 1});
  ScaleTo(prePlayerBtn, {1, 1, 1});
  CheckPlayerDetail();
}

void Menu::DeTweenPlayerSelection() {
  SetActive(messagePlayerUnlock, false);
  SetCamIndex(0);
  if (topBa_Playerr)
    runtime().tweens().MoveTo(*topBa_Playerr, {0, 850, 0},
                              TweenParams::Over(0.25f, Ease::kEaseInCirc));
  ScaleTo(nextPlayerBtn, {0, 0, 0});
  ScaleTo(prePlayerBtn, {0, 0, 0});
  bool open = GameData::IsVehicleUnlock(GetCurrentPlayerIndex(), CurrentKind());
  SetActive(unlockItem, open);
  SetActive(lockItem, !open);
  for (GameObject* o : open ? unlockSubItem : lockSubItem) ScaleTo(o, {0, 0, 0});
  for (GameObject* o : open ? lockSubItem : unlockSubItem) ScaleNow(o, {0, 0, 0});
}

void Menu::ShowPanels(bool open) {
  SetActive(unlockItem, open);
  SetActive(lockItem, !open);
  for (GameObject* o : open ? unlockSubItem : lockSubItem) ScaleTo(o, {1, 1, 1});
  for (GameObject* o : open ? lockSubItem : unlockSubItem) ScaleNow(o, {0, 0, 0});
}

void Menu::SetPlayerButtons() {
  if (CurrentKind() == 2 && !GameData::IsLevelUnlock(5, kLevelMode)) {
    SetActive(messagePlayerUnlock, true);
    SetActive(unlockItem, false);
    SetActive(lockItem, false);
    return;
  }
  SetActive(messagePlayerUnlock, false);
  ShowPanels(GameData::IsVehicleUnlock(GetCurrentPlayerIndex(), CurrentKind()));
}

void Menu::CheckPlayerDetail() {
  SetPlayerButtons();
  int n = GetCurrentPlayerIndex();
  if (GameObject* model = ModelOnDisplay()) {
    model->transform().SetLocalPosition(kModelSpot);
    model->SetActive(true);
  }
  if (priceText) priceText->text = std::to_string(At(price, n));
  watchCount_ = At(watchNTime, n) - GameData::AlreadyWatchVideo(n, "Car");
  UpdateWatchLabel(n);
}

void Menu::OnNextPlayer() {
  OnClick();
  int kind = CurrentKind();
  if (IndexOf(kind) >= TopIndex(kind)) return;
  HideShownModels();
  ++IndexOf(kind);
  CheckPlayerDetail();
}

void Menu::OnPrePlayer() {
  OnClick();
  int kind = CurrentKind();
  if (IndexOf(kind) <= 1) return;
  HideShownModels();
  --IndexOf(kind);
  CheckPlayerDetail();
}

void Menu::OnTapCars(int mode) {
  OnClick();
  if (mode != 1 && mode != 2) return;
  HideShownModels();
  GameData::SetCarMode(mode);
  SetCarMode();
  CheckPlayerDetail();
}

void Menu::OnPlayAt_Player() {
  OnClick();
  GameData::SetVehicleNo(GetCurrentPlayerIndex());
  DeTweenPlayerSelection();
  StartRoutine(LoadGame());
}

void Menu::BuyCarusingCoins() {
  int n = GetCurrentPlayerIndex();
  int coins = GameData::GetCoins();
  if (coins >= At(price, n)) {
    GameData::UnLockVehicle(n, CurrentKind());
    GameData::SetCoins(coins - At(price, n));
    PopUp(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::playerIsUnlock_Succ);
    CheckPlayerDetail();
  } else {
    PopUp(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::insufficentCoins);
  }
  UpdateCurrency();
}

void Menu::OnWatchToUnlockCar() {
  rewardFor = "Car";
  RequestRewardVideo();
  int n = GetCurrentPlayerIndex();
  watchCount_ = At(watchNTime, n) - GameData::AlreadyWatchVideo(n, "Car");
  UpdateWatchLabel(n);
  PopUp(PopUpManager::TypeOfButton::retry, PopUpManager::TypeOfMessage::pleaseWait);
}

}  // namespace ps
