/*
 * Registers the sounds, then four scene builders by name; each builder runs only when its scene is
 * loaded.
 */
#include "scenes/scenes.h"

#include "core/runtime.h"
#include "scenes/in_game.h"
#include "scenes/menu.h"
#include "scenes/sign_in.h"
#include "scenes/sounds.h"
#include "scenes/splash.h"

namespace ps {

void RegisterScenes(Runtime& runtime, const BuiltInSettings& settings, HubSdks sdks) {
  RegisterSoundResources();
  // Settings and SDK pointers are copied into the callback, which outlives this call; the SDKs
  // themselves must live on.
  runtime.scenes().Register("Splash",
                            [settings, sdks](Runtime& rt) { BuildSplash(rt, settings, sdks); });
  runtime.scenes().Register("SignInPage", BuildSignInPage);
  runtime.scenes().Register("Menu", BuildMenu);
  runtime.scenes().Register("InGame", BuildInGame);
}

}  // namespace ps
