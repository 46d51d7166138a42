/*
 * Decides when a vehicle counts as parked. OnPark and OnNotPark keep one flag per volume, and
 * isStay is set once all three hold together. OnParkGear starts the timed check only while isStay
 * is set, and losing a volume stops it through StopParking, so onParked needs the bay held
 * throughout.
 */
#include "level/parking_check.h"

#include "core/game_object.h"
#include "core/ui.h"

namespace ps {

void ParkingCheck::OnPark(const std::string& currentCol) {
  if (currentCol == "Front")
    isFront = true;
  else if (currentCol == "Back")
    isback = true;
  else if (currentCol == "Middle")
    isMiddle = true;
  if (isFront && isback && isMiddle && !isStay) isStay = true;
}

// Losing one volume is enough to end the check, but an unknown name returns before StopParking and
// so cannot interrupt it.
void ParkingCheck::OnNotPark(const std::string& currentCol) {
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

void ParkingCheck::StopParking() {
  isStay = false;
  owner_.StopRoutine(parkingRoutine);
  if (!parkingImage) return;
  parkingImage->gameObject().SetActive(false);
  parkingImage->fillAmount = 0;
}

void ParkingCheck::OnParkGear() {
  if (!isStay) return;
  // A check left running would complete the level after the vehicle has
  // driven off, since only the newest one is stopped on leaving the bay.
  owner_.StopRoutine(parkingRoutine);
  parkingRoutine = owner_.StartRoutine(CheckForParking());
  if (!parkingImage) return;
  parkingImage->gameObject().SetActive(true);
  parkingImage->fillAmount = 0;
}

// The ring shows 0.35 after 1 s, 0.7 after 2 s and is full after 3 s, when onHeld runs; onParked
// follows at 4 s. Stopping the routine during a wait keeps the later steps from running.
Routine ParkingCheck::CheckForParking() {
  co_await WaitSeconds(1);
  if (parkingImage) parkingImage->fillAmount = 0.35f;
  co_await WaitSeconds(1);
  if (parkingImage) parkingImage->fillAmount = 0.7f;
  co_await WaitSeconds(1);
  if (parkingImage) parkingImage->fillAmount = 1;
  if (onHeld) onHeld();
  co_await WaitSeconds(1);
  if (onParked) onParked();
}

void ParkingCheck::Forget() {
  isFront = isback = isMiddle = false;
  // Clearing the flags alone would let a running check complete the level for a vehicle that is
  // gone.
  StopParking();
}

void ParkingCheck::HideRing() {
  if (parkingImage) parkingImage->gameObject().SetActive(false);
}

}  // namespace ps
