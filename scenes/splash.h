#pragma once

namespace ps {

class Runtime;

// The first scene: the splash picture, the first-run defaults and the
// persistent service hub.
void BuildSplash(Runtime& runtime);

}  // namespace ps
