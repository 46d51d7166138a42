#include "level/player_collision.h"

#include "core/log.h"
#include "core/physics.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "data/game_data.h"
#include "level/game_manager.h"

namespace ps {

void PlayerCollision::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacle")) return;
  if (GameManager::instance) GameManager::instance->LevelFailedByCrash();
}

void PlayerCollision::OnTriggerEnter(Collider& other) {
  GameObject& point = other.gameObject();
  if (!point.CompareTag("SavePoint")) return;
  log::Debug("SavePoint Saved");
  GameData::SetSavePointData(point);
  GameData::SetCanSavePlayerTo("true");
  // Each save point counts once a play; switched off, it sends no more events.
  point.SetActive(false);
  resources::Load("PickUp").Instantiate(runtime());
}

}  // namespace ps
