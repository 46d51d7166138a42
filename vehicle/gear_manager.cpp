/*
 * Treats the lever as a small state machine keyed on currentPoint. A press starts a slide, and a
 * longer move names the method to run on arrival, which starts the next leg: P to R goes
 * OnReverse, OnReverse again, then FromBtnToR. The names match entries in the method table. A
 * press that fits no branch, such as D while in D, only plays the click.
 */
#include "vehicle/gear_manager.h"

#include "core/audio.h"
#include "core/camera.h"
#include "core/log.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "data/game_data.h"
#include "data/scene_links.h"

namespace ps {

const MethodTable* GearManager::Methods() const {
  static const MethodTable table{
      {"OnParkPadal", Bind<&GearManager::OnParkPadal>()},
      {"OnReverse", Bind<&GearManager::OnReverse>()},
      {"OnDrive", Bind<&GearManager::OnDrive>()},
      {"FromBtnToR", Bind<&GearManager::FromBtnToR>()},
      {"FromBtnToD", Bind<&GearManager::FromBtnToD>()},
      {"FromBtnToDForP", Bind<&GearManager::FromBtnToDForP>()},
      {"OnClick", Bind<&GearManager::OnClick>()},
  };
  return &table;
}

void GearManager::Start() {
  int level = GameData::GetLevel();
  log::Debug("gear lever in level " + std::to_string(level));
  GameM = LevelVehicleLink::current;
  // The gear outlives the scene, so it is set to drive here, before the first level's move to P
  // sets it to 0.
  gearisIn = 1;
  // The first level teaches parking: it opens with the lever going to P.
  if (level == 1) OnParkPadal();
}

// With the knob or marker missing no tween starts, so `then` is not scheduled and a two-step move
// stops there. The knob keeps its own z.
void GearManager::MoveTo(GameObject* marker, const std::string& then) {
  if (!gearObj || !marker) return;
  Vec3 to = marker->transform().localPosition();
  to.z = gearObj->transform().localPosition().z;
  TweenParams p = TweenParams::Over(kMoveTime, Ease::kEaseOutExpo);
  if (!then.empty()) p.Then(then, &gameObject());
  runtime().tweens().MoveTo(*gearObj, to, p);
}

void GearManager::ReachedPark() {
  MoveTo(pointP);
  currentPoint = "P";
  gearisIn = 0;
  if (LevelVehicleLink::current) LevelVehicleLink::current->OnParkGear();
}

void GearManager::OnParkPadal() {
  OnClick();
  if (currentPoint == "D") {
    ReachedPark();
  } else if (currentPoint == "R") {
    MoveTo(pointBtw, "FromBtnToDForP");
  }
}

void GearManager::OnReverse() {
  OnClick();
  if (currentPoint == "D") {
    MoveTo(pointBtw, "FromBtnToR");
  } else if (currentPoint == "P") {
    // Leaving P for R passes D, but the gear stays P until R is reached.
    MoveTo(pointD, "OnReverse");
    // The OnReverse that runs on arrival must find D here to go on to the notch; gearisIn is still
    // 0 meanwhile.
    currentPoint = "D";
  }
}

void GearManager::OnDrive() {
  OnClick();
  if (currentPoint == "P") {
    MoveTo(pointD);
    currentPoint = "D";
    gearisIn = 1;
  } else if (currentPoint == "R") {
    MoveTo(pointBtw, "FromBtnToD");
  }
}

void GearManager::FromBtnToR() {
  MoveTo(pointR);
  currentPoint = "R";
  gearisIn = -1;
}

void GearManager::FromBtnToD() {
  MoveTo(pointD);
  currentPoint = "D";
  gearisIn = 1;
}

void GearManager::FromBtnToDForP() {
  // Since D is recorded below, OnParkPadal takes its D branch on arrival and finishes the move.
  MoveTo(pointD, "OnParkPadal");
  currentPoint = "D";
  gearisIn = 1;
}

void GearManager::OnClick() {
  // Kept across scene loads, so a click that leaves the scene is not cut off.
  if (GameObject* sound = PlaySoundAtCamera(runtime(), "ButtonClick"))
    runtime().DontDestroyOnLoad(*sound);
}

}  // namespace ps
