/*
 * Runs the vehicle showroom: it keeps a separate position in each of the two model families and
 * shows the one the stored car mode selects. Browsing and changing family first hide the shown
 * models, then change the index or mode, then let CheckPlayerDetail bring up the new model,
 * panels, price and video count. A vehicle opens through coins or a chain of videos; progress per
 * vehicle is stored through GameData, while the running count sits in the shared MenuRewards
 * object. Play stores the index on display, and SetCarIndex brings a stored number back into
 * range.
 */
#include "menu/menu_showroom.h"

#include <algorithm>

#include "core/animator.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "menu/level_buttons.h"
#include "menu/menu_rewards.h"
#include "menu/menu_screens.h"
#include "menu/menu_services.h"
#include "rewards/pop_up_manager.h"

namespace ps {
namespace {

constexpr Vec3 kModelSpot{0.2f, 1.48f, 0.69f};

// A number outside the table gives 0, so the price and video lookups need no bounds test of their
// own.
template <std::size_t N>
int At(const std::array<int, N>& table, int n) {
  return n >= 0 && n < static_cast<int>(N) ? table[static_cast<std::size_t>(n)] : 0;
}

// A number outside the list gives null, which SetActive above all needs to accept, since a family
// may have no models.
GameObject* At(const std::vector<GameObject*>& list, int n) {
  return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n)] : nullptr;
}

void ScaleTo(GameObject* o, Vec3 to) {
  if (o) o->runtime().tweens().ScaleTo(*o, to, TweenParams::Over(0.25f, Ease::kEaseInCirc));
}

void MoveTo(GameObject* o, Vec3 to) {
  if (o) o->runtime().tweens().MoveTo(*o, to, TweenParams::Over(0.25f, Ease::kEaseInCirc));
}

// The running tween is stopped first; left alone, it would go on writing its own scale over the
// one set here.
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

int MenuShowroom::CurrentKind() { return GameData::GetCarMode() == 1 ? 1 : 2; }

// Element 0 is unused, so a list of nine elements has a top index of 8. An empty list still gives
// 1, which keeps the range 1 to top valid for the clamp in SetCarIndex.
int MenuShowroom::TopIndex(int kind) const {
  const auto& models = kind == 1 ? rallyCars : retroCars;
  return models.size() > 1 ? static_cast<int>(models.size()) - 1 : 1;
}

int& MenuShowroom::IndexOf(int kind) { return kind == 1 ? indexRallycar : indexRetroCar; }
int MenuShowroom::IndexOf(int kind) const { return kind == 1 ? indexRallycar : indexRetroCar; }

int MenuShowroom::GetCurrentPlayerIndex() const { return IndexOf(CurrentKind()); }

GameObject* MenuShowroom::ModelOnDisplay() const {
  return At(CurrentKind() == 1 ? rallyCars : retroCars, GetCurrentPlayerIndex());
}

// Vehicle 3 needs 8 videos, so with 3 already stored 5 are left.
int MenuShowroom::VideosLeft(int n) const {
  return At(watchNTime, n) - GameData::AlreadyWatchVideo(n, "Car");
}

// Finds the models through the current indices, so it must run before an index changes; afterwards
// the old model would no longer be reached and would stay visible.
void MenuShowroom::HideShownModels() {
  SetActive(At(rallyCars, indexRallycar), false);
  SetActive(At(retroCars, indexRetroCar), false);
}

void MenuShowroom::SetCamIndex(int index) {
  if (!cam) return;
  if (auto* animator = cam->GetComponent<Animator>()) animator->SetInteger("Index", index);
}

void MenuShowroom::UpdateWatchLabel(int n) {
  if (watchToUnlockCarNText) watchToUnlockCarNText->text = std::to_string(VideosLeft(n)) + "X";
}

int MenuShowroom::GetNVideoCount() const { return VideosLeft(GetCurrentPlayerIndex()); }

// A stored vehicle number beyond the family's models shows the nearest one.
void MenuShowroom::SetCarIndex() {
  int kind = CurrentKind();
  IndexOf(kind) = std::clamp(GameData::GetVehicleNo(), 1, TopIndex(kind));
}

void MenuShowroom::SetCarMode() {
  for (GameObject* tab : tapType) SetActive(tab, false);
  SetActive(At(tapType, CurrentKind()), true);
}

void MenuShowroom::TweenPlayerSelection() {
  services_.ShowPageAd("upgrade");
  SetActive(defaultCar, false);
  SetCamIndex(1);
  screens_.SetCurrentPage("PlayerSelection");
  MoveTo(topBa_Playerr, {0, 0, 0});
  ScaleTo(nextPlayerBtn, {1, 1, 1});
  ScaleTo(prePlayerBtn, {1, 1, 1});
  CheckPlayerDetail();
}

void MenuShowroom::DeTweenPlayerSelection() {
  SetActive(messagePlayerUnlock, false);
  SetCamIndex(0);
  MoveTo(topBa_Playerr, {0, 850, 0});
  ScaleTo(nextPlayerBtn, {0, 0, 0});
  ScaleTo(prePlayerBtn, {0, 0, 0});
  bool open = GameData::IsVehicleUnlock(GetCurrentPlayerIndex(), CurrentKind());
  SetActive(unlockItem, open);
  SetActive(lockItem, !open);
  // The set on show shrinks with a tween, while the other one is put at zero at once because its
  // parent is hidden.
  for (GameObject* o : open ? unlockSubItem : lockSubItem) ScaleTo(o, {0, 0, 0});
  for (GameObject* o : open ? lockSubItem : unlockSubItem) ScaleNow(o, {0, 0, 0});
}

void MenuShowroom::ShowPanels(bool open) {
  SetActive(unlockItem, open);
  SetActive(lockItem, !open);
  for (GameObject* o : open ? unlockSubItem : lockSubItem) ScaleTo(o, {1, 1, 1});
  // The hidden set is left at zero scale, so it grows from nothing when its own turn comes.
  for (GameObject* o : open ? lockSubItem : unlockSubItem) ScaleNow(o, {0, 0, 0});
}

void MenuShowroom::SetPlayerButtons() {
  // Family 2 stays closed until level 5 is unlocked: both panels are hidden and the message takes
  // their place, whatever the vehicle's own lock state.
  if (CurrentKind() == 2 && !GameData::IsLevelUnlock(5, kLevelMode)) {
    SetActive(messagePlayerUnlock, true);
    SetActive(unlockItem, false);
    SetActive(lockItem, false);
    return;
  }
  SetActive(messagePlayerUnlock, false);
  ShowPanels(GameData::IsVehicleUnlock(GetCurrentPlayerIndex(), CurrentKind()));
}

// Turns the new model on but hides no other, so a caller that changes the index or family must
// call HideShownModels first.
void MenuShowroom::CheckPlayerDetail() {
  SetPlayerButtons();
  int n = GetCurrentPlayerIndex();
  if (GameObject* model = ModelOnDisplay()) {
    model->transform().SetLocalPosition(kModelSpot);
    model->SetActive(true);
  }
  if (priceText) priceText->text = std::to_string(At(price, n));
  // This becomes the target that OnVideoWatched counts up to.
  watchCount_ = VideosLeft(n);
  UpdateWatchLabel(n);
  if (onShown) onShown(CurrentKind(), n);
}

void MenuShowroom::OnNextPlayer() {
  PlayClickSound(owner_.runtime());
  int kind = CurrentKind();
  // Returns before anything is hidden; otherwise a press at the last vehicle would remove the
  // model on display with none to replace it.
  if (IndexOf(kind) >= TopIndex(kind)) return;
  HideShownModels();
  ++IndexOf(kind);
  CheckPlayerDetail();
}

void MenuShowroom::OnPrePlayer() {
  PlayClickSound(owner_.runtime());
  int kind = CurrentKind();
  if (IndexOf(kind) <= 1) return;
  HideShownModels();
  --IndexOf(kind);
  CheckPlayerDetail();
}

void MenuShowroom::OnTapCars(int mode) {
  PlayClickSound(owner_.runtime());
  if (mode != 1 && mode != 2) return;
  // Both families are hidden while the old mode is still stored. Each keeps its own index, so
  // coming back to a family shows the vehicle it was left on.
  HideShownModels();
  GameData::SetCarMode(mode);
  SetCarMode();
  CheckPlayerDetail();
}

void MenuShowroom::OnPlayAt_Player() {
  PlayClickSound(owner_.runtime());
  GameData::SetVehicleNo(GetCurrentPlayerIndex());
  DeTweenPlayerSelection();
}

void MenuShowroom::BuyCarusingCoins() {
  int n = GetCurrentPlayerIndex();
  int coins = GameData::GetCoins();
  // A balance equal to the price is enough: vehicle 2 costs 50000, so 50000 coins open it and
  // leave 0.
  if (coins >= At(price, n)) {
    GameData::UnLockVehicle(n, CurrentKind());
    GameData::SetCoins(coins - At(price, n));
    PopUp(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::playerIsUnlock_Succ);
    CheckPlayerDetail();
  } else {
    PopUp(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::insufficentCoins);
  }
}

void MenuShowroom::OnWatchToUnlockCar() {
  rewards_.Request("Car");
  int n = GetCurrentPlayerIndex();
  // The target and label are taken afresh from stored progress, so videos watched in an earlier
  // visit count.
  watchCount_ = VideosLeft(n);
  UpdateWatchLabel(n);
  PopUp(PopUpManager::TypeOfButton::retry, PopUpManager::TypeOfMessage::pleaseWait);
}

// With watchCount_ at 6 and the shared count at 0, videos one to five each store one view and
// schedule the next request; the sixth makes the count 6, no longer below the target, and unlocks
// the vehicle.
void MenuShowroom::OnVideoWatched() {
  int n = GetCurrentPlayerIndex();
  // A reference, so the increment and the later reset reach the counter in rewards_ and not a
  // local copy.
  int& watchCount = rewards_.watchCount;
  ++watchCount;
  if (watchCount < watchCount_) {
    GameData::AddAlreadyWatchVideo(n, 1, "Car");
    owner_.Invoke("ShowRewardVideo", 0.5f);
  } else {
    // The waiting pop-up is closed before the success message is set; in the other order the close
    // would act on the new message.
    if (PopUpManager::instance) PopUpManager::instance->OnClosePopUP();
    GameData::UnLockVehicle(n, CurrentKind());
    rewards_.rewardFor = "";
    PopUp(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::playerIsUnlock_Succ);
    watchCount = 0;
    CheckPlayerDetail();
  }
  UpdateWatchLabel(n);
}

}  // namespace ps
