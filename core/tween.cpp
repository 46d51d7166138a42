/*
 * Runs move and scale tweens held in one list. Each Advance adds the elapsed time, writes the
 * eased value to the target's transform, removes finished tweens and only then sends their
 * completion messages. A tween that is replaced, stopped or loses its target is dropped without
 * its completion.
 */
#include "core/tween.h"

#include <algorithm>
#include <cmath>

#include "core/game_object.h"

namespace ps {

Ease EaseFromName(std::string_view name) {
  if (name == "linear") return Ease::kLinear;
  if (name == "easeInCirc") return Ease::kEaseInCirc;
  if (name == "easeOutSine") return Ease::kEaseOutSine;
  return Ease::kEaseOutExpo;
}

float ApplyEase(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kEaseOutExpo:
      // The formula gives only about 0.999 at t = 1, so the end is returned exactly. At t = 0.5 it
      // is already 0.969.
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10.0f * t);
    case Ease::kEaseInCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::kEaseOutSine:
      return std::sin(t * kPi * 0.5f);
  }
  return t;
}

void Tweens::Add(GameObject& target, Kind kind, Vec3 to, TweenParams params) {
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.target == &target && t.kind == kind; }),
      tweens_.end());
  // The start value stays empty here; Advance reads it once the delay has passed.
  tweens_.push_back(Tween{&target, kind, {}, to, std::move(params)});
}

void Tweens::MoveTo(GameObject& target, Vec3 to, TweenParams params) {
  Add(target, Kind::kMove, to, std::move(params));
}

void Tweens::ScaleTo(GameObject& target, Vec3 to, TweenParams params) {
  Add(target, Kind::kScale, to, std::move(params));
}

void Tweens::Stop(GameObject& target) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Tween& t) { return t.target == &target; }),
                tweens_.end());
}

void Tweens::Forget(const GameObject& target) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Tween& t) { return t.target == &target; }),
                tweens_.end());
  // A completion aimed at the object goes with it; the tween itself runs on.
  for (auto& t : tweens_)
    if (t.params.onCompleteTarget == &target) {
      t.params.onCompleteTarget = nullptr;
      t.params.onComplete.clear();
    }
}

bool Tweens::IsTweening(const GameObject& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.target == &target; });
}

// Reads in the same space that Advance writes, so a world move starts from the world position.
static Vec3 Current(const GameObject& o, Tweens::Kind kind, bool local) {
  const Transform& t = o.transform();
  if (kind == Tweens::Kind::kScale) return t.localScale();
  return local ? t.localPosition() : t.position();
}

void Tweens::Advance(float dt) {
  struct Done {
    GameObject* target;
    std::string method;
  };
  std::vector<Done> done;
  for (auto& tw : tweens_) {
    if (tw.target->destroyed()) {
      // A negative elapsed time marks a tween for removal, as erasing here would upset the loop.
      tw.elapsed = -1;  // dropped below
      continue;
    }
    tw.elapsed += dt;
    if (tw.elapsed < tw.params.delay) continue;
    if (!tw.started) {
      // Taken after the delay, so movement of the target during the wait is included.
      tw.from = Current(*tw.target, tw.kind, tw.params.local);
      tw.started = true;
    }
    // With delay 0.5 and time 2, an elapsed 1.5 gives t = 0.5. A time of zero or less finishes on
    // the first step after the delay.
    float t = tw.params.time > 0 ? (tw.elapsed - tw.params.delay) / tw.params.time : 1.0f;
    t = Clamp01(t);
    Vec3 v = t >= 1 ? tw.to : Lerp(tw.from, tw.to, ApplyEase(tw.params.ease, t));
    Transform& tr = tw.target->transform();
    if (tw.kind == Kind::kScale)
      tr.SetLocalScale(v);
    else if (tw.params.local)
      tr.SetLocalPosition(v);
    else
      tr.SetPosition(v);
    if (t >= 1) {
      tw.elapsed = -1;
      if (!tw.params.onComplete.empty())
        done.push_back({tw.params.onCompleteTarget ? tw.params.onCompleteTarget : tw.target,
                        tw.params.onComplete});
    }
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.elapsed < 0; }),
      tweens_.end());
  // Completions last: they may start new tweens.
  for (auto& d : done)
    if (!d.target->destroyed()) d.target->SendMessage(d.method);
}

}  // namespace ps
