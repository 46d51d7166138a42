/*
 * Loads scenes on a real runtime and checks which objects go, which stay and when. The fixture
 * registers two builders, loads Garage and runs one frame, so the tests start from a settled scene
 * with an empty journal. A requested load waits for the end of the next tick: the old scene
 * finishes its frame, is torn down, and then the new builder runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/log.h"
#include "core/runtime.h"
#include "tests/core/recorder.h"

namespace ps {
namespace {

using coretest::Journal;
using coretest::Of;
using coretest::Recorder;

constexpr float kFrame = 1.0f / 60;

// Gives j.size() for a missing entry, so an order check with it needs the later entry proved
// present first, as the street check below does.
std::ptrdiff_t IndexOf(const Journal& j, const std::string& entry) {
  return std::find(j.begin(), j.end(), entry) - j.begin();
}

Routine CountFrames(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame();
  }
}

// "Garage" holds a garage object and a music player that survives loads;
// "Street" holds a street object.
class SceneLoad : public ::testing::Test {
 protected:
  SceneLoad() {
    rt.scenes().Register("Garage", [this](Runtime& r) {
      garage = &r.CreateObject("garage").AddComponent<Recorder>(j, "garage");
      GameObject& music = r.CreateObject("music");
      player = &music.AddComponent<Recorder>(j, "music");
      r.CreateObject("track", &music).AddComponent<Recorder>(j, "track");
      // Marking the parent is enough: the track below it stays too.
      r.DontDestroyOnLoad(music);
    });
    rt.scenes().Register("Street", [this](Runtime& r) {
      r.CreateObject("street").AddComponent<Recorder>(j, "street");
    });
    rt.scenes().LoadNow("Garage");
    rt.Tick(kFrame);
    j.clear();
  }
  Journal j;
  Runtime rt;
  // A rebuild of Garage points both at the new components, so take a reference to the surviving
  // music before one.
  Recorder* garage = nullptr;
  Recorder* player = nullptr;
};

TEST_F(SceneLoad, KeepsSurvivorsAndDropsTheRestAtTheEndOfTheFrame) {
  GameObject& music = player->gameObject();
  rt.CreateObject("sticker", &music);  // joins its parent's fate
  garage->On("Update", [this] { rt.scenes().Load("Street"); });
  rt.Tick(kFrame);

  // The old scene runs the whole frame; the load comes at its end.
  EXPECT_EQ(Of(j, "garage"),
            (Journal{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(Of(j, "music"), (Journal{"FixedUpdate", "Update", "LateUpdate"}));
  EXPECT_EQ(Of(j, "track"), (Journal{"FixedUpdate", "Update", "LateUpdate"}));
  EXPECT_EQ(Of(j, "street"), (Journal{"Awake", "OnEnable"}));
  EXPECT_LT(IndexOf(j, "garage.OnDestroy"), IndexOf(j, "street.Awake"))
      << "the old scene is gone before the new one wakes";

  EXPECT_EQ(rt.scenes().activeScene(), "Street");
  EXPECT_EQ(rt.Find("garage"), nullptr);
  EXPECT_NE(rt.Find("street"), nullptr);
  EXPECT_EQ(rt.Find("music"), &music);
  EXPECT_NE(music.FindChild("track"), nullptr);
  EXPECT_NE(music.FindChild("sticker"), nullptr);

  // Survivors stay through every later load too, and the new scene starts
  // on the next frame.
  j.clear();
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "street").front(), "Start");
  rt.scenes().Load("Garage");
  rt.Tick(kFrame);
  EXPECT_EQ(rt.FindAll("music").size(), 2u) << "the survivor and the scene's new one";
  // The last entry comes from the new music waking at the end of the frame; the survivor's own
  // hooks come earlier.
  EXPECT_EQ(Of(j, "music").back(), "OnEnable");
  EXPECT_EQ(coretest::Count(j, "music.OnDestroy"), 0);
}

TEST_F(SceneLoad, LoadRequestWaitsForTheSafePoint) {
  rt.scenes().Load("Street");
  EXPECT_TRUE(rt.scenes().pending());
  EXPECT_EQ(rt.scenes().activeScene(), "Garage");
  EXPECT_NE(rt.Find("garage"), nullptr);
  rt.Tick(kFrame);
  EXPECT_FALSE(rt.scenes().pending());
  EXPECT_EQ(rt.scenes().activeScene(), "Street");
}

TEST_F(SceneLoad, LastRequestInAFrameWinsAndUnknownNamesAreRefused) {
  log::Capture logs;
  rt.scenes().Load("Street");
  rt.scenes().Load("Garage");
  // The unknown name is dropped at once and leaves the earlier request for Garage standing.
  rt.scenes().Load("Moon");
  EXPECT_TRUE(logs.Contains("no scene named Moon"));
  rt.Tick(kFrame);
  EXPECT_EQ(rt.scenes().activeScene(), "Garage");
  EXPECT_EQ(coretest::Count(j, "garage.OnDestroy"), 1) << "the garage was rebuilt";
  EXPECT_EQ(coretest::Count(j, "garage.Awake"), 1);
  EXPECT_EQ(rt.Find("street"), nullptr);

  // An immediate load of an unknown name must not tear the current scene down first.
  rt.scenes().LoadNow("Moon");
  EXPECT_EQ(rt.scenes().activeScene(), "Garage");
  EXPECT_NE(rt.Find("garage"), nullptr);
}

TEST_F(SceneLoad, SurvivorsKeepTheirRoutines) {
  int survivorFrames = 0, droppedFrames = 0;
  player->StartRoutine(CountFrames(survivorFrames));
  garage->StartRoutine(CountFrames(droppedFrames));
  rt.scenes().Load("Street");
  rt.Tick(kFrame);
  for (int i = 0; i < 5; ++i) rt.Tick(kFrame);
  // One run at the start plus six frames; the dropped one gets its start and the load frame, since
  // the load comes after the routines.
  EXPECT_EQ(survivorFrames, 7);
  EXPECT_EQ(droppedFrames, 2);
  EXPECT_EQ(rt.routines().running(), 1u);
}

}  // namespace
}  // namespace ps
