#include "platform/adpages/game_freeze.h"

#include <algorithm>
#include <unordered_set>

#include "core/audio.h"
#include "core/input.h"
#include "core/runtime.h"

namespace ps {

// Keys reach the game through Input, and the platform fills it before the
// frame; a call posted to the main thread runs at the start of the frame,
// before any Update, so it takes the keys back there. Posted anew each
// frame while armed; the weak link lets a freeze go with a call pending.
struct GameFreeze::InputGuard {
  Runtime* rt = nullptr;
  bool armed = false;
  bool posted = false;
  bool back = false;

  static void Post(const std::shared_ptr<InputGuard>& guard) {
    if (guard->posted) return;
    guard->posted = true;
    std::weak_ptr<InputGuard> weak = guard;
    guard->rt->mainThread().Post([weak] {
      auto g = weak.lock();
      if (!g) return;
      g->posted = false;
      if (g->armed) g->Eat();
    });
  }

  void Eat() {
    Input& in = rt->input();
    if (in.GetKeyDown(Key::kEscape)) back = true;
    for (int k = 0; k < static_cast<int>(Key::kCount); ++k) in.SetKey(static_cast<Key>(k), false);
    in.EndFrame();  // this frame's presses, releases, pointer moves and scrolls
  }
};

GameFreeze::~GameFreeze() {
  if (guard_) guard_->armed = false;
}

void GameFreeze::Begin() {
  if (active_) return;
  rt_.SetFocus(false);
  active_ = true;
  Clock& clock = rt_.clock();
  timeScale_ = clock.timeScale;
  clock.timeScale = 0;
  volume_ = rt_.masterVolume();
  rt_.SetMasterVolume(0);
  pausedSounds_.clear();
  PauseSounds();
  ArmInputGuard();
}

void GameFreeze::Hold() {
  if (!active_) return;
  Clock& clock = rt_.clock();
  if (clock.timeScale != 0) {
    timeScale_ = clock.timeScale;
    clock.timeScale = 0;
  }
  if (rt_.masterVolume() != 0) {
    volume_ = rt_.masterVolume();
    rt_.SetMasterVolume(0);
  }
  PauseSounds();
  ArmInputGuard();
}

void GameFreeze::End() {
  if (!active_) return;
  active_ = false;
  if (guard_) guard_->armed = false;
  rt_.clock().timeScale = timeScale_;
  rt_.SetMasterVolume(volume_);
  // Only sounds that still exist: a scene load under the page took its own.
  const auto& live = rt_.AllOfType<AudioSource>();
  std::unordered_set<AudioSource*> alive(live.begin(), live.end());
  for (AudioSource* s : pausedSounds_)
    if (alive.count(s) && !s->destroyed()) s->UnPause();
  pausedSounds_.clear();
  rt_.SetFocus(true);
}

bool GameFreeze::TakeBackKey() {
  if (!guard_) return false;
  return std::exchange(guard_->back, false);
}

void GameFreeze::PauseSounds() {
  for (AudioSource* s : rt_.AllOfType<AudioSource>()) {
    if (s->destroyed() || s->paused() || !s->isPlaying()) continue;
    s->Pause();
    pausedSounds_.push_back(s);
  }
}

void GameFreeze::ArmInputGuard() {
  if (!guard_) {
    guard_ = std::make_shared<InputGuard>();
    guard_->rt = &rt_;
  }
  if (!guard_->armed) guard_->back = false;
  guard_->armed = true;
  InputGuard::Post(guard_);
}

}  // namespace ps
