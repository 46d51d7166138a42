// Winning a level: the three volumes of the bay, the park gear and the
// four-second check with its ring; the finish line; the direction arrow.
#include "core/runtime.h"
#include "core/ui.h"
#include "core/vehicle.h"
#include "level/game_manager.h"

namespace ps {

void GameManager::OnPark(std::string currentCol) {
  if (currentCol == "Front")
    isFront = true;
  else if (currentCol == "Back")
    isback = true;
  else if (currentCol == "Middle")
    isMiddle = true;
  if (isFront && isback && isMiddle && !isStay) isStay = true;
}

void GameManager::OnNotPark(std::string currentCol) {
  if (currentCol == "Front")
    isFront = false;
  else if (currentCol == "Back")
    isback = false;
  else if (currentCol == "Middle")
    isMiddle = false;
  else
    return;
  StopParking();
}

void GameManager::StopParking() {
  isStay = false;
  StopRoutine(parkingRoutine);
  if (!parkingImage) return;
  parkingImage->gameObject().SetActive(false);
  parkingImage->fillAmount = 0;
}

void GameManager::OnParkGear() {
  if (!isStay) return;
  // A check left running would complete the level after the vehicle has
  // driven off, since only the newest one is stopped on leaving the bay.
  StopRoutine(parkingRoutine);
  parkingRoutine = StartRoutine(CheckForParking());
  if (!parkingImage) return;
  parkingImage->gameObject().SetActive(true);
  parkingImage->fillAmount = 0;
}

Routine GameManager::CheckForParking() {
  co_await WaitSeconds(1);
  if (parkingImage) parkingImage->fillAmount = 0.35f;
  co_await WaitSeconds(1);
  if (parkingImage) parkingImage->fillAmount = 0.7f;
  co_await WaitSeconds(1);
  if (parkingImage) parkingImage->fillAmount = 1;
  LoadEffect();
  HideAllInGameContent();
  co_await WaitSeconds(1);
  OnLevelCompleted();
}

void GameManager::OnFinished() { StartRoutine(LoadLevelCompleteWithEffect()); }

Routine GameManager::LoadLevelCompleteWithEffect() {
  LoadEffect();
  HideAllInGameContent();
  co_await WaitSeconds(1);
  OnLevelCompleted();
}

void GameManager::LoadEffect() {
  GameObject* car = player;
  if (!car)
    if (auto* vehicle = runtime().FindObjectOfType<VehicleController>())
      car = &vehicle->gameObject();
  if (!car) return;
  if (GameObject* effect = fireEffectPref.Instantiate(runtime()))
    effect->transform().SetPosition(car->transform().position());
}

void GameManager::ShowDirection(int d) {
  if (!directionImage) return;
  directionImage->SetEnabled(true);
  // A sign numbered past the pictures keeps the arrow it had.
  if (d >= 0 && d < static_cast<int>(dImage.size()))
    directionImage->texture = dImage[static_cast<std::size_t>(d)];
}

}  // namespace ps
