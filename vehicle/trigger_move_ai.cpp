#include "vehicle/trigger_move_ai.h"

#include "core/game_object.h"
#include "core/physics.h"

namespace ps {

void TriggerMoveAI::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name().find("colBody") == std::string::npos) return;
  for (GameObject* o : objToMove)
    if (o) o->SendMessage("MoveNow");  // an object that cannot move is left alone
}

}  // namespace ps
