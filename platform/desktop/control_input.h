// Applies input to the running game the way a phone's touches would: the
// pointer presses the UI under it, keys and pads press controls by name.
#pragma once

#include <vector>

#include "core/math.h"
#include "platform/desktop/input_bindings.h"

namespace ps {

class GameObject;
class Runtime;

// Carries out mapped commands; a control that does not exist (yet) is
// simply not pressed.
void ApplyControlCommands(Runtime& rt, const std::vector<ControlCommand>& commands);

// The mouse or a finger on the UI: pointer down on the widget under it (or
// the button holding that widget), pointer up on the same one at release.
class PointerPresser {
 public:
  void Down(Runtime& rt, Vec2 canvasPoint);
  void Up(Runtime& rt);
  GameObject* pressed() const { return pressed_; }

 private:
  GameObject* pressed_ = nullptr;
};

}  // namespace ps
