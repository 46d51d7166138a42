// The level scene is assembled from these parts, one file each; every part
// builds its panels or controls on the level canvas and wires them into the
// level controller.
#pragma once

namespace ps {

class GameManager;
class GameObject;
class UiBuilder;

// The parking ring and the direction arrow (HUD), the time-out and crash
// save-me panels and the level-failed panel.
void BuildPlayPanels(UiBuilder& ui, GameObject& canvas, GameManager& gm);
// The completion panel, the minutes-reward panel, the lucky boxes and the coin shower.
void BuildEndPanels(UiBuilder& ui, GameObject& canvas, GameManager& gm);
// The gear lever, the pedals and buttons, the steering wheel, the mode buttons
// and the camera button.
void BuildDrivingControls(UiBuilder& ui, GameObject& canvas, GameManager& gm);

}  // namespace ps
