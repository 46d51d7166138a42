#include "level/dollar_handler.h"

#include "core/physics.h"
#include "core/runtime.h"
#include "data/game_data.h"
#include "level/pickup_sound.h"

namespace ps {

void DollarHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "colBody" || isCollected) return;
  isCollected = true;
  runtime().Destroy(gameObject());
  PlayPickupSound(runtime(), "CoinSound");
  GameData::SetCoins(GameData::GetCoins() + kCoins);
}

}  // namespace ps
