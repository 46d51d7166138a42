/*
 * Works out from the unscaled clock whether a sound is still playing, with no callback from a
 * mixer. Play stamps the start time, and isPlaying compares the time since then with the
 * registered clip length, which is how PlayOnceAndDestroy knows when to remove its object.
 */
#include "core/audio.h"

#include <map>

#include "core/camera.h"
#include "core/resources.h"
#include "core/runtime.h"

namespace ps {
namespace audio_clips {
namespace {
std::map<std::string, float>& lengths() {
  static std::map<std::string, float> m;
  return m;
}
}  // namespace
void Register(const std::string& name, float seconds) { lengths()[name] = seconds; }
float Length(const std::string& name) {
  auto it = lengths().find(name);
  return it == lengths().end() ? 1.0f : it->second;
}
}  // namespace audio_clips

GameObject* PlaySoundAtCamera(Runtime& runtime, const std::string& resource) {
  GameObject* sound = resources::Load(resource).Instantiate(runtime);
  if (!sound) return nullptr;
  if (Camera* cam = Camera::Main(runtime))
    sound->transform().SetPosition(cam->transform().position());
  return sound;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
  startedAt_ = runtime().clock().unscaledTime;
  ++playCount_;
}

void AudioSource::Stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // A 2 s clip at pitch 2 ends after 1 s; a pitch of zero or less counts as 1.
  return playTime() < audio_clips::Length(clip) / (pitch > 0 ? pitch : 1.0f);
}

double AudioSource::playTime() const {
  if (!playing_) return -1;
  return gameObject().runtime().clock().unscaledTime - startedAt_;
}

void PlayOnceAndDestroy::Start() {
  // A playOnAwake source may be playing already; a second Play would restart its time and count
  // twice.
  if (auto* s = GetComponent<AudioSource>())
    if (!s->isPlaying()) s->Play();
}

void PlayOnceAndDestroy::Update() {
  auto* s = GetComponent<AudioSource>();
  if (!s || !s->isPlaying()) runtime().Destroy(gameObject());
}

}  // namespace ps
