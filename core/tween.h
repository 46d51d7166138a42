// Move-to and scale-to tweens on objects, advanced by game time (so they
// freeze while the game is paused). A finished tween calls its completion
// method by name on the target object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace ps {

class GameObject;

enum class Ease { kLinear, kEaseOutExpo, kEaseInCirc, kEaseOutSine };

// "linear", "easeOutExpo", "easeInCirc", "easeOutSine"; any other name
// (such as "bounce") is ease-out exponential, the default.
Ease EaseFromName(std::string_view name);
float ApplyEase(Ease ease, float t);  // t in [0, 1]

struct TweenParams {
  float time = 1;
  float delay = 0;
  Ease ease = Ease::kEaseOutExpo;
  bool local = true;                       // move in the parent's space; false moves in world space
  std::string onComplete;                  // method called by name when done; empty for none
  GameObject* onCompleteTarget = nullptr;  // defaults to the tweened object

  static TweenParams Over(float time, Ease ease = Ease::kEaseOutExpo, float delay = 0) {
    TweenParams p;
    p.time = time;
    p.ease = ease;
    p.delay = delay;
    return p;
  }
  TweenParams& World() {
    local = false;
    return *this;
  }
  TweenParams& Then(std::string method, GameObject* target = nullptr) {
    onComplete = std::move(method);
    onCompleteTarget = target;
    return *this;
  }
};

class Tweens {
 public:
  enum class Kind { kMove, kScale };

  // A new tween of the same kind on the same object replaces the running one.
  void MoveTo(GameObject& target, Vec3 to, TweenParams params);
  void ScaleTo(GameObject& target, Vec3 to, TweenParams params);
  void Stop(GameObject& target);
  bool IsTweening(const GameObject& target) const;
  std::size_t running() const { return tweens_.size(); }

  void Advance(float gameDelta);
  void Forget(const GameObject& target);  // the object is being destroyed
  void Clear() { tweens_.clear(); }

 private:
  struct Tween {
    GameObject* target;
    Kind kind;
    Vec3 from, to;
    TweenParams params;
    float elapsed = 0;
    bool started = false;
  };
  void Add(GameObject& target, Kind kind, Vec3 to, TweenParams params);
  std::vector<Tween> tweens_;
};

}  // namespace ps
