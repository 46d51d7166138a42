#include "scenes/in_game_parts.h"

namespace ps {

void BuildPlayPanels(UiBuilder&, GameObject&, GameManager&) {}

}  // namespace ps
