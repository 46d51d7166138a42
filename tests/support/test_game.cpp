/*
 * Wires a runtime to test services and drives it one fixed step at a time. The constructor
 * installs the services and then registers the scenes; Run, RunUntil and Key all advance through
 * Frame, which also waits for picture decodes once UseNetwork has been called. Click and the
 * lookups go by object name and advance no time.
 */
#include "tests/support/test_game.h"

#include "core/published.h"
#include "scenes/scenes.h"

namespace ps::testing {

TestGame::TestGame() {
  rt_.SetPhysics(&physics_);
  rt_.SetPrefs(&prefs_);
  rt_.SetDateTime(&date_);
  RegisterScenes(rt_);
}

TestGame::~TestGame() = default;

void TestGame::UseNetwork(Http& http) {
  rt_.SetHttp(&http);
  // Detached first, because the assignment below destroys the client of an earlier call while the
  // runtime would still point to it.
  rt_.SetPictures(nullptr);
  pictures_ = std::make_unique<StbPictures>(http);
  rt_.SetPictures(pictures_.get());
}

void TestGame::Frame() {
  rt_.Tick(kFrame);
  if (pictures_) pictures_->WaitForDecodes(5);
}

void TestGame::Run(float seconds) {
  // Rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames.
  int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

float TestGame::RunUntil(const std::function<bool()>& done, float limit) {
  double start = rt_.clock().unscaledTime;
  while (rt_.clock().unscaledTime - start < limit) {
    Frame();
    // Asked after each frame, never before the first.
    if (done()) return static_cast<float>(rt_.clock().unscaledTime - start);
  }
  return -1;
}

void TestGame::Key(ps::Key key) {
  rt_.input().SetKey(key, true);
  // The key is down for exactly one frame.
  Frame();
  rt_.input().SetKey(key, false);
}

void TestGame::Click(const std::string& name) {
  for (GameObject* o : rt_.FindAll(name)) {
    if (!o->activeInHierarchy()) continue;
    if (auto* b = o->GetComponent<Button>()) {
      b->OnPointerDown();
      b->OnPointerUp();
      return;
    }
  }
  ADD_FAILURE() << "no active button named " << name;
}

bool TestGame::IsActive(const std::string& name) {
  for (GameObject* o : rt_.FindAll(name))
    if (o->activeInHierarchy()) return true;
  return false;
}

std::string TestGame::TextOf(const std::string& name) {
  // Unlike Click, this also reads inactive objects.
  for (GameObject* o : rt_.FindAll(name))
    if (auto* t = o->GetComponent<Text>()) return t->text;
  ADD_FAILURE() << "no text named " << name;
  return {};
}

}  // namespace ps::testing
