// What a phone's game goes through under a full-screen ad: it loses the
// focus, its clock and its sound stop, and touches and keys do not reach
// it; afterwards everything is as it was and it gets the focus back.
#pragma once

#include <memory>
#include <vector>

namespace ps {

class AudioSource;
class Runtime;

class GameFreeze {
 public:
  explicit GameFreeze(Runtime& runtime) : rt_(runtime) {}
  ~GameFreeze();  // touches nothing: the runtime may be gone already
  GameFreeze(const GameFreeze&) = delete;
  GameFreeze& operator=(const GameFreeze&) = delete;

  // The focus goes first, so what the game does on losing it (pausing
  // itself, say) is part of the state kept.
  void Begin();
  // Each frame while the page is up: whatever the game set meanwhile (a
  // scene that loaded under the page) is taken as its wish and held still.
  void Hold();
  // The kept state back, then the focus.
  void End();
  bool active() const { return active_; }
  // Whether the back key went down on the page since the last call.
  bool TakeBackKey();

 private:
  struct InputGuard;
  void PauseSounds();
  void ArmInputGuard();

  Runtime& rt_;
  bool active_ = false;
  float timeScale_ = 1;
  float volume_ = 1;
  std::vector<AudioSource*> pausedSounds_;
  std::shared_ptr<InputGuard> guard_;
};

}  // namespace ps
