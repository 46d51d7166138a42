#include "scenes/in_game_parts.h"

namespace ps {

void BuildDrivingControls(UiBuilder&, GameObject&, GameManager&) {}

}  // namespace ps
