#include "scenes/scenes.h"

#include "core/runtime.h"
#include "scenes/in_game.h"
#include "scenes/menu_placeholder.h"
#include "scenes/sounds.h"

namespace ps {

void RegisterScenes(Runtime& runtime) {
  RegisterSoundResources();
  runtime.scenes().Register("Menu", BuildMenuPlaceholder);
  runtime.scenes().Register("InGame", BuildInGame);
}

}  // namespace ps
