/*
 * Matches colliders by object name and forwards this volume's message to the GameManager looked up
 * in Start; if none was found, both trigger handlers do nothing.
 */
#include "level/parking_controller.h"

#include "core/physics.h"
#include "core/runtime.h"
#include "level/game_manager.h"

namespace ps {

void ParkingController::Start() { GameM = runtime().FindObjectOfType<GameManager>(); }

void ParkingController::OnTriggerStay(Collider& other) {
  if (GameM && other.gameObject().name() == colliderName) GameM->OnPark(message);
}

void ParkingController::OnTriggerExit(Collider& other) {
  if (GameM && other.gameObject().name() == colliderName) GameM->OnNotPark(message);
}

}  // namespace ps
