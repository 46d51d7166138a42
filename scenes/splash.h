#pragma once

#include "ads/built_in_settings.h"

namespace ps {

class GameServicesSdk;
class Runtime;

// The first scene: the splash picture, the first-run defaults and the
// persistent service hub, holding `settings` as its JAds; the game services
// sign in through `gameServices` (none: nobody can).
void BuildSplash(Runtime& runtime, const BuiltInSettings& settings = {},
                 GameServicesSdk* gameServices = nullptr);

}  // namespace ps
