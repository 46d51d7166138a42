// Every scene and named resource of the game, registered with a runtime.
#pragma once

#include "ads/built_in_settings.h"

namespace ps {

class GameServicesSdk;
class Runtime;

// The scene a run starts in unless told otherwise.
inline constexpr const char* kFirstScene = "Splash";

// Registers the scene builders with the runtime's scene manager and the
// named resources (sounds, effects) with the resource registry. The splash
// scene's hub gets `settings` as its built-in settings (JAds) and signs in
// through `gameServices`.
void RegisterScenes(Runtime& runtime, const BuiltInSettings& settings = {},
                    GameServicesSdk* gameServices = nullptr);

}  // namespace ps
