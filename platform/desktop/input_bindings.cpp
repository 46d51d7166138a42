/*
 * Turns named keys and pad inputs into commands for the game. The table of defaults is inverted
 * into a map from input name to actions, which the player's JSON file can rewrite action by
 * action. The mapper looks up each changed input there and remembers which inputs hold a control,
 * so a held control gets one press and one release however many inputs share it. Axis values are
 * first reduced to on/off inputs and then take the same path. Actions travel as pointers into the
 * one static table and are compared by address.
 */
#include "platform/desktop/input_bindings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/json_read.h"
#include "core/log.h"
#include "platform/desktop/input_names.h"

namespace ps {
namespace {

// Analogue inputs count as pressed past the first value and as let go
// below the second, so a stick resting near the edge does not chatter.
constexpr float kAxisOn = 0.5f, kAxisOff = 0.35f;
constexpr float kTriggerOn = 0.3f, kTriggerOff = 0.2f;

}  // namespace

const std::vector<DefaultBinding>& DefaultBindings() {
  using K = ControlKind;
  // D steers (WASD), so the drive gear sits on G.
  static const std::vector<DefaultBinding> table = {
      {{"gasButton", K::kHold, "gasButton"}, {"Up", "W", "pad:righttrigger"}},
      {{"brakeButton", K::kHold, "brakeButton"}, {"Down", "S", "pad:lefttrigger"}},
      {{"leftButton", K::kHold, "leftButton"}, {"Left", "A", "pad:dpleft", "pad:leftx-"}},
      {{"rightButton", K::kHold, "rightButton"}, {"Right", "D", "pad:dpright", "pad:leftx+"}},
      {{"handbrakeButton", K::kHold, "handbrakeButton"}, {"Space", "pad:a"}},
      {{"NOSButton", K::kHold, "NOSButton"}, {"LeftShift", "RightShift", "pad:b"}},
      {{"gearP", K::kClick, "gearP"}, {"P", "pad:back", "pad:leftshoulder"}},
      {{"gearR", K::kClick, "gearR"}, {"R", "pad:y"}},
      {{"gearD", K::kClick, "gearD"}, {"G", "pad:x"}},
      {{"cameraBtn", K::kClick, "cameraBtn"}, {"C", "pad:rightshoulder"}},
      {{"back", K::kGameKey, "Escape"}, {"Escape", "ACBack", "pad:start"}},
  };
  // byInput_ keeps pointers to these entries, so the table has to stay one static object that is
  // never changed or copied.
  return table;
}

InputBindings::InputBindings() {
  for (const DefaultBinding& b : DefaultBindings())
    for (std::string_view input : b.inputs) byInput_[std::string(input)].push_back(&b.action);
}

bool InputBindings::Override(std::string_view json, std::string* error,
                             std::vector<std::string>* unknown) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  json_read::Parsed parsed = json_read::Parse(json);
  if (!parsed.ok()) return fail(parsed.error);
  const nlohmann::json& doc = parsed.value;
  if (!doc.is_object()) return fail("expected an object of action names");
  // Checked whole before anything changes: a half-applied file is worse than none.
  std::map<const BindableAction*, std::vector<std::string>> replaced;
  for (auto& [name, inputs] : doc.items()) {
    const BindableAction* action = nullptr;
    for (const DefaultBinding& b : DefaultBindings())
      if (b.action.name == name) action = &b.action;
    if (!action) return fail("unknown action '" + name + "'");
    if (!inputs.is_array()) return fail("'" + name + "' expects a list of input names");
    std::vector<std::string> names;
    bool known = true;
    // An empty list passes, and leaves the action with no input at all.
    for (auto& input : inputs) {
      if (!input.is_string() || input.get<std::string>().empty())
        return fail("'" + name + "' expects a list of input names");
      names.push_back(input.get<std::string>());
      if (!KnownInputName(names.back())) {
        // One unknown name discards the action's whole new list, but the scan goes on so that each
        // bad name gets its line. Other actions in the file still take effect.
        known = false;
        if (unknown)
          unknown->push_back("'" + name + "': unknown key '" + names.back() +
                             "'; keeping its default keys");
      }
    }
    // A misspelt key would leave the control on nothing at all.
    if (known) replaced[action] = std::move(names);
  }
  for (auto& [action, inputs] : replaced) {
    for (auto& [input, actions] : byInput_) std::erase(actions, action);
    for (const std::string& input : inputs) byInput_[input].push_back(action);
  }
  return true;
}

std::vector<const BindableAction*> InputBindings::ActionsOf(std::string_view input) const {
  auto it = byInput_.find(input);
  return it == byInput_.end() ? std::vector<const BindableAction*>{} : it->second;
}

void ControlMapper::Hold(const std::string& slot, const std::string& input, bool down,
                         ControlCommand press, ControlCommand release,
                         std::vector<ControlCommand>& out) {
  // A set of names, not a count: a key that reports down twice is still one holder, and one
  // release ends it.
  std::set<std::string>& holders = holders_[slot];
  if (down) {
    if (holders.empty()) out.push_back(std::move(press));
    holders.insert(input);
    // Kept so that ReleaseAll can let go of the slot without knowing which binding pressed it.
    releases_.insert_or_assign(slot, std::move(release));
  } else if (holders.erase(input) && holders.empty()) {
    // Erasing gives 0 for an input that was not holding, so a key let go after ReleaseAll sends no
    // second release.
    out.push_back(std::move(release));
  }
}

std::vector<ControlCommand> ControlMapper::Input(std::string_view inputName, bool down) {
  using T = ControlCommand::Type;
  std::vector<ControlCommand> out;
  const std::string input(inputName);
  // The prefix keeps a key's slot apart from a control's object name in the same map.
  auto holdKey = [&](Key key) {
    Hold("key:" + std::string(KeyName(key)), input, down, {T::kKeyDown, {}, key},
         {T::kKeyUp, {}, key}, out);
  };
  if (Key k = KeyFromName(input); k != Key::kCount) holdKey(k);
  for (const BindableAction* a : bindings_.ActionsOf(input)) {
    const std::string target(a->target);
    switch (a->kind) {
      case ControlKind::kHold:
        Hold(target, input, down, {T::kPress, target}, {T::kRelease, target}, out);
        break;
      case ControlKind::kClick:
        if (down) out.push_back({T::kClick, target});
        break;
      case ControlKind::kGameKey:
        // When the input is itself this key, it already holds the slot from the mirroring above,
        // and this second call adds no command.
        if (Key k = KeyFromName(a->target); k != Key::kCount) holdKey(k);
        break;
    }
  }
  return out;
}

std::vector<ControlCommand> ControlMapper::Axis(std::string_view axis, float value) {
  const bool trigger = axis.ends_with("trigger");
  const float on = trigger ? kTriggerOn : kAxisOn, off = trigger ? kTriggerOff : kAxisOff;
  std::vector<ControlCommand> out;
  auto update = [&](const std::string& input, float amount) {
    bool was = axesDown_.contains(input);
    // At 0.45 a stick coming up from rest is still off, while one coming back from 0.6 stays on
    // until it reaches 0.35.
    bool now = was ? amount > off : amount > on;
    if (now == was) return;
    if (now)
      axesDown_.insert(input);
    else
      axesDown_.erase(input);
    for (ControlCommand& c : Input(input, now)) out.push_back(std::move(c));
  };
  const std::string name(axis);
  if (trigger) {
    update(name, value);
  } else {
    // Each half sees the value with its own sign: at -0.7 the minus half gets 0.7 and goes on, the
    // plus half gets -0.7 and is off, so both are never on together.
    update(name + "-", -value);
    update(name + "+", value);
  }
  return out;
}

std::vector<ControlCommand> ControlMapper::ReleaseAll() {
  std::vector<ControlCommand> out;
  for (auto& [slot, holders] : holders_)
    if (!holders.empty()) {
      holders.clear();
      // The lookup cannot fail: a slot only gains a holder in Hold, which stores the release in
      // the same step.
      out.push_back(releases_.at(slot));
    }
  // A stick still pushed over counts as newly pressed at its next Axis call.
  axesDown_.clear();
  return out;
}

std::string KeyBindingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A variable set to nothing counts as unset.
  if (xdg && *xdg) return std::string(xdg) + "/parkshift/keys.json";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/parkshift/keys.json";
  return {};
}

InputBindings LoadInputBindings(const std::string& path) {
  InputBindings bindings;
  if (path.empty()) return bindings;
  if (std::error_code e; !std::filesystem::exists(path, e))
    return bindings;  // no file: the defaults, nothing to say
  auto report = [](const std::string& line) { log::ErrorOnce(line, line); };
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (!text) {
    report(path + ": " + why + "; using the default keys");
    return bindings;
  }
  std::vector<std::string> unknown;
  // A failed Override has changed nothing, so the bindings returned below are still the defaults.
  if (!bindings.Override(*text, &why, &unknown))
    report(path + ": " + why + "; using the default keys");
  for (const std::string& u : unknown) report(path + ": " + u);
  return bindings;
}

}  // namespace ps
