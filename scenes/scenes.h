// Every scene and named resource of the game, registered with a runtime.
#pragma once

namespace ps {

class Runtime;

// The scene a run starts in unless told otherwise.
inline constexpr const char* kFirstScene = "Splash";

// Registers the scene builders with the runtime's scene manager and the
// named resources (sounds, effects) with the resource registry.
void RegisterScenes(Runtime& runtime);

}  // namespace ps
