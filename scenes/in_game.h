#pragma once

namespace ps {

class Runtime;

// The level scene: the controller, the chosen level's world and vehicle,
// the HUD, the pause panel and the loading page.
void BuildInGame(Runtime& runtime);

}  // namespace ps
