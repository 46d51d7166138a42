// Every scene and named resource of the game, registered with a runtime.
#pragma once

#include "ads/built_in_settings.h"

namespace ps {

class AdMobSdk;
class GameServicesSdk;
class Runtime;
class VideoAdSdk;

// The SDKs behind the splash scene's hub: the ad networks' (none: the
// adapters show nothing) and the game services' (none: nobody can sign in).
struct HubSdks {
  AdMobSdk* admob = nullptr;
  VideoAdSdk* videoAds = nullptr;
  GameServicesSdk* gameServices = nullptr;
};

// The scene a run starts in unless told otherwise.
inline constexpr const char* kFirstScene = "Splash";

// Registers the scene builders with the runtime's scene manager and the
// named resources (sounds, effects) with the resource registry. The splash
// scene's hub gets `settings` as its built-in settings (JAds) and `sdks`
// behind its ad networks and game services.
void RegisterScenes(Runtime& runtime, const BuiltInSettings& settings = {}, HubSdks sdks = {});

}  // namespace ps
