// The controller's driving-control operations; the work is DrivingControls'.
#include "level/game_manager.h"

namespace ps {

void GameManager::CheckControl(int index) { controls.CheckControl(index); }
void GameManager::ChangeController(int index) { controls.ChangeController(index); }
void GameManager::Accelerat() { controls.Accelerat(); }
void GameManager::OnReleaseAccel() { controls.OnReleaseAccel(); }
void GameManager::OnBrake() { controls.OnBrake(); }
void GameManager::OnSwitchCamera() { OnClick(); }
Routine GameManager::IncreaseVolue() { return controls.IncreaseVolue(); }
Routine GameManager::DownVolue() { return controls.DownVolue(); }

}  // namespace ps
