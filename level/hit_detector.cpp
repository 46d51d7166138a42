#include "level/hit_detector.h"

#include "core/physics.h"
#include "core/runtime.h"
#include "level/game_manager.h"

namespace ps {

void HitDetector::Start() { GameM = runtime().FindObjectOfType<GameManager>(); }

void HitDetector::OnCollisionEnter(const Collision& collision) {
  if (GameM && collision.gameObject && collision.gameObject->CompareTag("Obstacle"))
    GameM->LevelFailedByCrash();
}

}  // namespace ps
