/*
 * Starts the game through the GameManager, then destroys its own object even if no manager was
 * found.
 */
#include "level/path_camera.h"

#include "core/runtime.h"
#include "level/game_manager.h"

namespace ps {

void PathCamera::Start() {
  if (auto* gm = runtime().FindObjectOfType<GameManager>()) gm->StartGame();
  runtime().Destroy(gameObject());
}

}  // namespace ps
