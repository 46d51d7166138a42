// Every scene and named resource of the game, registered with a runtime.
#pragma once

#include "ads/built_in_settings.h"

namespace ps {

class AdMobSdk;
class Runtime;
class VideoAdSdk;

// The SDKs the splash scene's hub hands its network adapters; none: the
// adapters show nothing.
struct AdSdks {
  AdMobSdk* admob = nullptr;
  VideoAdSdk* videoAds = nullptr;
};

// The scene a run starts in unless told otherwise.
inline constexpr const char* kFirstScene = "Splash";

// Registers the scene builders with the runtime's scene manager and the
// named resources (sounds, effects) with the resource registry. The splash
// scene's hub gets `settings` as its built-in settings (JAds) and `sdks`
// behind its ad networks.
void RegisterScenes(Runtime& runtime, const BuiltInSettings& settings = {}, AdSdks sdks = {});

}  // namespace ps
