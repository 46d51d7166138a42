/*
 * Pays out once per pickup: the flag turns away further contacts, and only an object named exactly
 * "colBody" counts.
 */
#include "level/dollar_handler.h"

#include "core/audio.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "data/game_data.h"

namespace ps {

void DollarHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "colBody" || isCollected) return;
  isCollected = true;
  runtime().Destroy(gameObject());
  PlaySoundAtCamera(runtime(), "CoinSound");
  GameData::AddCoins(kCoins);
}

}  // namespace ps
