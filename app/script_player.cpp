/*
 * Feeds a script's actions to the running game as their times come. RunDue goes before a frame and
 * hands each due action to Play; AfterFrame goes after it and lifts the tapped keys, so the game
 * sees them held for that frame. Keys pass through the control mapper, whose commands are applied
 * to the runtime, while pointer verbs call the components directly. An action whose target is not
 * found is logged and the script goes on.
 */
#include "app/script_player.h"

#include "core/ad_page_host.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "platform/desktop/control_input.h"

namespace ps::app {
namespace {

// Script times are written in decimals; frame times are sums of float steps.
constexpr double kTimeSlack = 1e-6;

// Passes over inactive objects and those without a Button, so several objects may share the name.
Button* FirstActiveButton(Runtime& rt, const std::string& name) {
  for (GameObject* o : rt.FindAll(name))
    if (o->activeInHierarchy())
      if (auto* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

// Copied first: a handler may add or remove components.
std::vector<Component*> LiveComponents(const GameObject& o) {
  std::vector<Component*> out;
  for (auto& c : o.components()) out.push_back(c.get());
  return out;
}

// A page straight from the host, as a network would put it up, with no
// network behind it: the pages' screenshots and checks by hand.
void PutUpAdPage(AdPageHost* pages, const Action& a) {
  if (!pages) {
    log::Error("script: no ad pages in this run");
    return;
  }
  if (a.name == "banner") return pages->ShowBanner("debug-banner", true);
  if (a.name == "nobanner") return pages->HideBanner();
  const AdPageKind kind = a.name == "interstitial" ? AdPageKind::kInterstitial
                          : a.name == "video"      ? AdPageKind::kInterstitialVideo
                                                   : AdPageKind::kRewardedVideo;
  // Without a length in the script, a rewarded video gets 10 seconds and the other kinds 5.
  const float seconds = a.seconds > 0 ? a.seconds : kind == AdPageKind::kRewardedVideo ? 10 : 5;
  if (!pages->ShowFullScreen(kind, "debug", "debug-" + a.name, seconds, {}))
    log::Error("script: an ad page is up already");
}

}  // namespace

bool ScriptPlayer::RunDue(Runtime& rt, double frameTime) {
  // With the slack, an action at 2 still runs in a frame reaching 1.9999995 instead of one frame
  // late.
  while (next_ < actions_.size() && actions_[next_].time <= frameTime + kTimeSlack) {
    // Moves on before playing, so no action runs twice, a quit included.
    const Action& a = actions_[next_++];
    trace::Emit("script", {{"at", a.time}, {"line", a.line}, {"action", Describe(a)}});
    if (a.verb == Verb::kQuit) return false;
    Play(rt, a);
  }
  return true;
}

void ScriptPlayer::Play(Runtime& rt, const Action& a) {
  switch (a.verb) {
    case Verb::kClick:
      if (Button* b = FirstActiveButton(rt, a.name)) {
        b->OnPointerDown();
        b->OnPointerUp();
      } else {
        log::Error("script: no active button " + a.name);
      }
      break;
    case Verb::kPress:
    case Verb::kRelease:
      // Unlike a click, this reaches each component of the object, not just a Button.
      if (GameObject* o = rt.Find(a.name)) {
        for (Component* c : LiveComponents(*o)) {
          // A handler earlier in this loop may have destroyed this one.
          if (c->destroyed()) continue;
          if (a.verb == Verb::kPress)
            c->OnPointerDown();
          else
            c->OnPointerUp();
        }
      } else {
        log::Error("script: no active object " + a.name);
      }
      break;
    case Verb::kKeyTap:
      ApplyControlCommands(rt, mapper_.Input(a.key, true));
      // Remembered for AfterFrame, which sends the matching release.
      tapped_.push_back(a.key);
      break;
    case Verb::kKeyDown:
    case Verb::kKeyUp:
      ApplyControlCommands(rt, mapper_.Input(a.key, a.verb == Verb::kKeyDown));
      break;
    case Verb::kFocus:
      // As the window does: keys held while away would stay held.
      if (!a.focused) ApplyControlCommands(rt, mapper_.ReleaseAll());
      rt.SetFocus(a.focused);
      break;
    case Verb::kAdPage:
      PutUpAdPage(adPages_, a);
      break;
    // RunDue ends the run before a quit gets here.
    case Verb::kQuit:
      break;
  }
}

void ScriptPlayer::AfterFrame(Runtime& rt) {
  for (const std::string& key : tapped_) ApplyControlCommands(rt, mapper_.Input(key, false));
  tapped_.clear();
}

}  // namespace ps::app
