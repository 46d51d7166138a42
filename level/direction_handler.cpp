#include "level/direction_handler.h"

#include "core/game_object.h"
#include "core/physics.h"
#include "level/game_manager.h"

namespace ps {

// Any of the vehicle's body colliders counts, so the name need only contain it.
void DirectionHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name().find("colBody") == std::string::npos) return;
  if (GameManager::instance) GameManager::instance->ShowDirection(directionNo);
}

}  // namespace ps
