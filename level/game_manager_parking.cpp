// The controller's parking and finish operations: the bay's check is
// ParkingCheck's; the finish line, the celebration and the arrow are here.
#include "core/runtime.h"
#include "core/ui.h"
#include "core/vehicle.h"
#include "level/game_manager.h"

namespace ps {

void GameManager::OnPark(std::string currentCol) { parking.OnPark(currentCol); }
void GameManager::OnNotPark(std::string currentCol) { parking.OnNotPark(currentCol); }
void GameManager::StopParking() { parking.StopParking(); }
void GameManager::OnParkGear() { parking.OnParkGear(); }
Routine GameManager::CheckForParking() { return parking.CheckForParking(); }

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
