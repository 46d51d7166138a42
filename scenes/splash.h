#pragma once

#include "ads/built_in_settings.h"

namespace ps {

class Runtime;

// The first scene: the splash picture, the first-run defaults and the
// persistent service hub, holding `settings` as its JAds.
void BuildSplash(Runtime& runtime, const BuiltInSettings& settings = {});

}  // namespace ps
