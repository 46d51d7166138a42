#include "level/coin_handler.h"

#include "core/audio.h"
#include "core/physics.h"
#include "core/prefs.h"
#include "core/runtime.h"
#include "data/game_data.h"

namespace ps {

// Exactly "colBody": the probes and anything merely named like it take nothing.
void CoinHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "colBody" || isCollected) return;
  isCollected = true;
  GameData::starCollected = SaturatingAdd(GameData::starCollected, 1);
  runtime().Destroy(gameObject());
  PlaySoundAtCamera(runtime(), "StarSound");
}

}  // namespace ps
