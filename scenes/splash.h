#pragma once

#include "ads/built_in_settings.h"
#include "scenes/scenes.h"

namespace ps {

class GameServicesSdk;
class Runtime;

// The first scene: the splash picture, the first-run defaults and the
// persistent service hub, holding `settings` as its JAds and `sdks` behind
// its ad networks and game services.
void BuildSplash(Runtime& runtime, const BuiltInSettings& settings = {}, HubSdks sdks = {});

}  // namespace ps
