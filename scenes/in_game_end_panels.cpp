#include "scenes/in_game_parts.h"

namespace ps {

void BuildEndPanels(UiBuilder&, GameObject&, GameManager&) {}

}  // namespace ps
