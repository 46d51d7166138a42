/*
 * Runs coroutines on a real runtime, one fixed step at a time, and checks when they start, resume,
 * end and are freed. StartRoutine runs a body up to its first wait; from then on a tick resumes it
 * once its wait is over. The small coroutines leave traces in counters, journals and a flag set on
 * destruction, which the tests read after a known number of ticks. The start itself counts as one
 * run in the expected numbers.
 */
#include "core/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/log.h"
#include "core/runtime.h"
#include "tests/core/recorder.h"

namespace ps {
namespace {

using coretest::Journal;
using coretest::Recorder;

constexpr float kFrame = 1.0f / 60;

// Passes the same unscaled step on each call, so 60 calls are about one real second; game time
// also depends on the clock's timeScale.
void Frames(Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Tick(kFrame);
}

// Flags when the coroutine frame holding it is destroyed, so a test can see
// that an ended routine was freed and not merely left unresumed.
struct FrameGuard {
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

// After the start and n resumed frames count is n + 1. The loop has no end of its own, so freed
// turning true means that something else destroyed the coroutine frame.
Routine CountFrames(int& count, bool& freed) {
  FrameGuard guard{&freed};
  for (;;) {
    ++count;
    co_await NextFrame();
  }
}

// The wait and the text are taken by value, so they live in the coroutine frame while it is
// suspended; the journal is a reference and has to outlive the routine.
Routine Note(Journal& j, WaitAwaiter wait, std::string what) {
  co_await std::move(wait);
  j.push_back(what);
}

struct Host : Component {};

// The two ways core/routine.h gives for a wait that needs shared state.
Routine WaitByReference(std::shared_ptr<int> shared) {
  // Capturing by reference works here because shared is a parameter, kept in the coroutine frame
  // for as long as the wait lasts.
  co_await WaitUntil([&shared] { return *shared == 1; });
}
Routine WaitMadeFirst(std::shared_ptr<int> shared) {
  // The awaiter is a named local here, so its lambda may own a copy of the pointer; both go when
  // the frame is destroyed.
  WaitAwaiter wait = WaitUntil([shared] { return *shared == 1; });
  co_await std::move(wait);
}

TEST(Routine, AWaitLetsGoOfWhatItHoldsOnceWhetherItEndsOrIsStopped) {
  for (bool stopped : {true, false})
    for (auto start : {WaitByReference, WaitMadeFirst}) {
      Runtime rt;
      Host& host = rt.CreateObject("host").AddComponent<Host>();
      auto shared = std::make_shared<int>(0);
      host.StartRoutine(start(shared));
      Frames(rt, 2);
      EXPECT_GT(shared.use_count(), 1) << "the waiting routine holds it";
      if (stopped) {
        host.StopAllRoutines();
      } else {
        *shared = 1;
      }
      Frames(rt, 2);
      EXPECT_EQ(shared.use_count(), 1) << (stopped ? "stopped" : "ended");
      EXPECT_EQ(rt.routines().running(), 0u);
    }
}

TEST(Routine, RunsAtOnceToItsFirstWaitThenOncePerFrameAfterUpdate) {
  Journal j;
  Runtime rt;
  auto& rec = rt.CreateObject("car").AddComponent<Recorder>(j, "car");
  int count = 0;
  bool freed = false;
  RoutineHandle h;
  rec.On("Update", [&] {
    if (!h) h = rec.StartRoutine(CountFrames(count, freed));
    // Written before the routines are stepped: in the second frame it still says 1, while count is
    // 2 when the tick returns.
    j.push_back("count " + std::to_string(count));
  });
  rt.Tick(kFrame);
  EXPECT_EQ(count, 1) << "started in Update, runs to its first wait at once";
  rt.Tick(kFrame);
  EXPECT_EQ(count, 2) << "and resumes once in the next frame";
  // Within a frame: Update, then the routine, then LateUpdate.
  EXPECT_EQ(Journal(j.end() - 4, j.end()),
            (Journal{"car.FixedUpdate", "car.Update", "count 1", "car.LateUpdate"}));
  EXPECT_TRUE(rt.routines().IsRunning(h));
  Frames(rt, 5);
  EXPECT_EQ(count, 7);
  EXPECT_FALSE(freed);
}

enum class End {
  kDestroyObject,
  kDestroyComponent,
  kDeactivateParent,
  kToggleOffAndOn,  // within one frame: still ends
  kStopHandle,
  kStopAll
};

class RoutineEnding : public ::testing::TestWithParam<End> {};

TEST_P(RoutineEnding, RoutineEndsWithItsOwnerAndIsFreed) {
  Runtime rt;
  GameObject& root = rt.CreateObject("root");
  GameObject& car = rt.CreateObject("car", &root);
  Host& host = car.AddComponent<Host>();
  int count = 0;
  bool freed = false;
  RoutineHandle h = host.StartRoutine(CountFrames(count, freed));
  Frames(rt, 3);
  ASSERT_EQ(count, 4);

  switch (GetParam()) {
    case End::kDestroyObject:
      rt.Destroy(car);
      break;
    case End::kDestroyComponent:
      rt.Destroy(host);
      break;
    case End::kDeactivateParent:
      root.SetActive(false);
      break;
    case End::kToggleOffAndOn:
      // No tick runs between the two calls, so the car is active again before a frame could
      // notice; the routine has to be ended by the deactivation itself.
      car.SetActive(false);
      car.SetActive(true);
      break;
    case End::kStopHandle:
      host.StopRoutine(h);
      EXPECT_FALSE(h) << "the caller's handle is cleared";
      break;
    case End::kStopAll:
      host.StopAllRoutines();
      break;
  }
  // The start and three frames made 4. Three more ticks would take a surviving routine to 7;
  // staying at 4 shows that it was not resumed even in the first tick after the call.
  Frames(rt, 3);
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(freed);
  EXPECT_EQ(rt.routines().running(), 0u);
  if (GetParam() == End::kDeactivateParent) {
    root.SetActive(true);
    Frames(rt, 3);
    EXPECT_EQ(count, 4) << "reactivating does not bring a routine back";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineEnding,
                         ::testing::Values(End::kDestroyObject, End::kDestroyComponent,
                                           End::kDeactivateParent, End::kToggleOffAndOn,
                                           End::kStopHandle, End::kStopAll));

// Unlike deactivating the object, disabling the component lets the counter go on: 1 at the start
// plus 3 frames is 4.
TEST(Routine, DisablingTheComponentLeavesItsRoutinesRunning) {
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  int count = 0;
  bool freed = false;
  host.StartRoutine(CountFrames(count, freed));
  host.SetEnabled(false);
  Frames(rt, 3);
  EXPECT_EQ(count, 4);
}

TEST(Routine, StartOnAnInactiveObjectIsRefusedAndLogged) {
  Runtime rt;
  GameObject& car = rt.CreateObject("car");
  Host& host = car.AddComponent<Host>();
  car.SetActive(false);
  log::Capture logs;
  int count = 0;
  bool freed = false;
  // The call to CountFrames creates the coroutine but does not enter its body, so a refused start
  // leaves count at 0 and the guard inside is never built.
  RoutineHandle h = host.StartRoutine(CountFrames(count, freed));
  EXPECT_FALSE(h);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(logs.Contains("StartRoutine on inactive object car"));
}

struct WaitCase {
  const char* name;
  bool real;  // WaitRealSeconds, else WaitSeconds
  float timeScale;
  int frames;  // at 60 per second, for a 1 s wait
  bool done;
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, OneSecondWaitEndsOnTheRightClock) {
  const WaitCase& c = GetParam();
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  rt.clock().timeScale = c.timeScale;
  host.StartRoutine(Note(j, c.real ? WaitRealSeconds(1) : WaitSeconds(1), "done"));
  Frames(rt, c.frames);
  EXPECT_EQ(j.size(), c.done ? 1u : 0u);
}

// One second is 60 frames at full speed and 120 at half speed. The cases stop two frames short or
// go one past, since the summed float steps may end slightly off. Paused, a game wait is still
// open after 600 frames, ten real seconds, while a real wait ends as usual.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineWaits,
                         ::testing::Values(WaitCase{"GameBefore", false, 1, 58, false},
                                           WaitCase{"GameAfter", false, 1, 61, true},
                                           WaitCase{"GamePaused", false, 0, 600, false},
                                           WaitCase{"GameHalfSpeedBefore", false, 0.5f, 118, false},
                                           WaitCase{"GameHalfSpeedAfter", false, 0.5f, 121, true},
                                           WaitCase{"RealPausedBefore", true, 0, 58, false},
                                           WaitCase{"RealPausedAfter", true, 0, 61, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, WaitSecondsResumesWhenTheGameIsUnpaused) {
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  host.StartRoutine(Note(j, WaitSeconds(0.5f), "done"));
  Frames(rt, 15);
  rt.clock().timeScale = 0;
  Frames(rt, 120);
  EXPECT_TRUE(j.empty());
  rt.clock().timeScale = 1;
  // The wait needs 30 frames of game time: 15 ran before the pause, so 17 more cover the other 15
  // with two to spare. The 120 paused ones add nothing.
  Frames(rt, 17);
  EXPECT_EQ(j.size(), 1u);
}

TEST(Routine, WaitUntilResumesInTheFrameTheConditionHolds) {
  Journal j;
  Runtime rt;
  auto& rec = rt.CreateObject("gate").AddComponent<Recorder>(j, "gate");
  bool open = false;
  int polls = 0;
  rec.StartRoutine(Note(j, WaitUntil([&] {
                          ++polls;
                          return open;
                        }),
                        "through"));
  // Update opens the gate in frame 4 and the poll follows in the same frame, so the entry lands
  // before LateUpdate.
  rec.On("Update", [&] { open = rt.clock().frameCount == 4; });
  Frames(rt, 3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "through"), 0);
  // Three polls after three frames: the start itself does not poll.
  EXPECT_EQ(polls, 3);
  rt.Tick(kFrame);
  EXPECT_EQ(Journal(j.end() - 3, j.end()), (Journal{"gate.Update", "through", "gate.LateUpdate"}));
  Frames(rt, 3);
  EXPECT_EQ(polls, 4) << "a finished wait is not polled again";
}

Routine Child(Journal& j, std::string name, int frames) {
  j.push_back(name + " start");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  j.push_back(name + " end");
}

Routine Parent(Journal& j, int childFrames) {
  j.push_back("parent start");
  co_await Child(j, "child", childFrames);
  j.push_back("parent end");
}

TEST(Routine, AwaitingASubRoutineGoesOnWhenItHasFinished) {
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  host.StartRoutine(Parent(j, 3));
  EXPECT_EQ(j, (Journal{"parent start", "child start"}));
  // The child waits out three frames, so two ticks change nothing; the next two let it end and the
  // parent go on.
  Frames(rt, 2);
  EXPECT_EQ(j.size(), 2u);
  Frames(rt, 2);
  EXPECT_EQ(j, (Journal{"parent start", "child start", "child end", "parent end"}));
  EXPECT_EQ(rt.routines().running(), 0u);
}

TEST(Routine, SubRoutineWithoutWaitsRunsInline) {
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  host.StartRoutine(Parent(j, 0));
  EXPECT_EQ(j, (Journal{"parent start", "child start", "child end", "parent end"}));
}

// A helper with nothing to do hands back an empty routine.
Routine NothingToFade() { return {}; }

// The first entry shows that the empty routine cost no frame, the second that real waits still
// work after it.
Routine ParentOfNothing(Journal& j) {
  co_await NothingToFade();
  j.push_back("went on");
  co_await NextFrame();
  j.push_back("next frame");
}

TEST(Routine, AwaitingAnEmptyRoutineGoesOnAtOnce) {
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  host.StartRoutine(ParentOfNothing(j));
  EXPECT_EQ(j, (Journal{"went on"}));
  Frames(rt, 2);
  EXPECT_EQ(j, (Journal{"went on", "next frame"}));
}

Routine Outer(Journal& j) {
  j.push_back("outer start");
  co_await Parent(j, 1);
  co_await WaitSeconds(0.5f);
  j.push_back("outer end");
}

TEST(Routine, SubRoutinesNestThreeDeep) {
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  host.StartRoutine(Outer(j));
  Frames(rt, 4);
  EXPECT_EQ(j, (Journal{"outer start", "parent start", "child start", "child end", "parent end"}));
  Frames(rt, 32);
  EXPECT_EQ(j.back(), "outer end");
}

Routine ParentOfCounter(int& count, bool& freed) { co_await CountFrames(count, freed); }

TEST(Routine, StoppingTheParentStopsTheSubRoutineItAwaits) {
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  int count = 0;
  bool freed = false;
  RoutineHandle h = host.StartRoutine(ParentOfCounter(count, freed));
  Frames(rt, 2);
  ASSERT_EQ(count, 3);
  // The handle names the parent alone; freed turning true shows that the awaited counter's frame
  // was destroyed with it.
  host.StopRoutine(h);
  Frames(rt, 3);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(freed);
  EXPECT_EQ(rt.routines().running(), 0u);
}

// Waits a frame before throwing, so the exception comes up during a tick and not inside
// StartRoutine.
Routine Throws(Journal& j) {
  co_await NextFrame();
  j.push_back("before");
  throw std::runtime_error("flat tyre");
}

TEST(Routine, ExceptionEndsTheRoutineWithALogLine) {
  Journal j;
  Runtime rt;
  Host& host = rt.CreateObject("car").AddComponent<Host>();
  log::Capture logs;
  host.StartRoutine(Throws(j));
  Frames(rt, 3);
  EXPECT_EQ(j, (Journal{"before"}));
  EXPECT_TRUE(logs.Contains("routine ended by an exception: flat tyre"));
  EXPECT_EQ(rt.routines().running(), 0u);
}

}  // namespace
}  // namespace ps
