/*
 * Passes the entry of a "Player" collider to the current GameManager; without a manager it does
 * nothing.
 */
#include "level/on_finished.h"

#include "core/game_object.h"
#include "core/physics.h"
#include "level/game_manager.h"

namespace ps {

void OnFinished::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameManager::instance) GameManager::instance->OnFinished();
}

}  // namespace ps
