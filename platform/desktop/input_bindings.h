// Which physical input presses which on-screen control. Inputs are named:
// keys as the script names them ("Up", "W", "LeftShift", "Escape"; other
// keys by their SDL name without spaces, "G", "RightShift"), pad buttons
// and axes as "pad:a", "pad:start", "pad:righttrigger", "pad:leftx-".
// Pure data and bookkeeping; no window or runtime needed.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"

namespace ps {

// What an action does to its control.
enum class ControlKind {
  kHold,     // pointer down while held, up on release (pedals, steering)
  kClick,    // a tap when pressed (gears, camera)
  kGameKey,  // holds a key of the game's Input (the back key)
};

struct BindableAction {
  std::string_view name;  // what the bindings file calls it
  ControlKind kind;
  std::string_view target;  // the control's object name, or the key's name
};

// Every action that can be bound, with its default inputs.
struct DefaultBinding {
  BindableAction action;
  std::vector<std::string_view> inputs;
};
const std::vector<DefaultBinding>& DefaultBindings();

// What to do to the game after an input changed.
struct ControlCommand {
  enum class Type { kPress, kRelease, kClick, kKeyDown, kKeyUp };
  Type type;
  std::string target;  // object name for press/release/click
  Key key = Key::kCount;
  bool operator==(const ControlCommand&) const = default;
};

class InputBindings {
 public:
  InputBindings();  // the defaults

  // Replaces the inputs of every action the JSON names, as
  // {"gasButton": ["Up", "I"], "back": ["Escape"]}. On a damaged text
  // nothing changes and `error` says why. An action naming an input the
  // window never sends (KnownInputName) keeps its defaults, and `unknown`
  // gets a line for each such name.
  bool Override(std::string_view json, std::string* error,
                std::vector<std::string>* unknown = nullptr);

  // The actions an input triggers.
  std::vector<const BindableAction*> ActionsOf(std::string_view input) const;

 private:
  std::map<std::string, std::vector<const BindableAction*>, std::less<>> byInput_;
};

// Turns input changes into commands: a control is pressed when its first
// input goes down and released when its last one goes up, so W and Up held
// together keep the gas on until both are let go. Keys the game's Input
// knows are mirrored there too.
class ControlMapper {
 public:
  explicit ControlMapper(InputBindings bindings = {}) : bindings_(std::move(bindings)) {}

  std::vector<ControlCommand> Input(std::string_view input, bool down);
  // An analogue axis in [-1, 1] (triggers 0..1), made digital with a dead
  // band: "pad:leftx" drives "pad:leftx-" and "pad:leftx+".
  std::vector<ControlCommand> Axis(std::string_view axis, float value);
  // Lets go of everything (the window lost focus).
  std::vector<ControlCommand> ReleaseAll();

 private:
  void Hold(const std::string& slot, const std::string& input, bool down, ControlCommand press,
            ControlCommand release, std::vector<ControlCommand>& out);

  InputBindings bindings_;
  std::map<std::string, std::set<std::string>> holders_;  // slot -> inputs holding it
  std::map<std::string, ControlCommand> releases_;        // slot -> its release
  std::set<std::string> axesDown_;
};

// Where the player's key file lives: $XDG_CONFIG_HOME/parkshift/keys.json,
// else ~/.config/parkshift/keys.json; empty when neither is known.
std::string KeyBindingsPath();

// The defaults, overridden by the file at `path` when it exists; a damaged
// file is logged once and ignored, an unknown key name logged once.
InputBindings LoadInputBindings(const std::string& path);

}  // namespace ps
