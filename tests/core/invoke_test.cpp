/*
 * Checks calls made by method name: delayed ones through Invoke and immediate ones through
 * SendMessage. The test components publish tables from names to bound methods, and those methods
 * write into a shared journal, so a test reads back what ran and in which order. A test sets up
 * its calls, ticks the runtime until the delays have or have not run out, and then compares the
 * journal.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "core/runtime.h"
#include "tests/core/recorder.h"

namespace ps {
namespace {

using coretest::Journal;

constexpr float kFrame = 1.0f / 60;

void Frames(Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Tick(kFrame);
}

// Writes its calls into a journal that outlives it.
class Horn : public Component {
 public:
  explicit Horn(Journal& calls) : calls_(calls) {}
  void Honk() { calls_.push_back("Honk"); }
  void Flash() { calls_.push_back("Flash"); }
  void Repeat() {
    calls_.push_back("Repeat");
    Invoke("Repeat", 0.1f);
  }
  void SetVolume(float v) { calls_.push_back("horn volume " + std::to_string(v)); }
  void Say(std::string s) { calls_.push_back("say " + s); }
  const MethodTable* Methods() const override {
    // A method left out of this table cannot be reached by name. The entries name no instance, so
    // one static table serves all Horns and the returned pointer stays valid.
    static const MethodTable table{{"Honk", Bind<&Horn::Honk>()},
                                   {"Flash", Bind<&Horn::Flash>()},
                                   {"Repeat", Bind<&Horn::Repeat>()},
                                   {"SetVolume", Bind<&Horn::SetVolume>()},
                                   {"Say", Bind<&Horn::Say>()}};
    return &table;
  }

 private:
  Journal& calls_;
};

class Radio : public Component {
 public:
  explicit Radio(Journal& calls) : calls_(calls) {}
  void SetVolume(float v) { calls_.push_back("radio volume " + std::to_string(v)); }
  const MethodTable* Methods() const override {
    static const MethodTable table{{"SetVolume", Bind<&Radio::SetVolume>()}};
    return &table;
  }

 private:
  Journal& calls_;
};

class InvokeTest : public ::testing::Test {
 protected:
  // Declared before the runtime so that it is destroyed after it: the components hold references
  // to the journal.
  Journal calls;
  Runtime rt;
  GameObject& car = rt.CreateObject("car");
  Horn& horn = car.AddComponent<Horn>(calls);
};

TEST_F(InvokeTest, CallsTheMethodOnceAfterItsDelay) {
  horn.Invoke("Honk", 0.5f);
  EXPECT_TRUE(horn.IsInvoking("Honk"));
  // 28 frames are about 0.47 s, short of the 0.5 s delay; four more make 0.53 s and pass it.
  Frames(rt, 28);
  EXPECT_TRUE(calls.empty());
  Frames(rt, 4);
  EXPECT_EQ(calls, (Journal{"Honk"}));
  EXPECT_FALSE(horn.IsInvoking("Honk"));
  Frames(rt, 60);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(InvokeTest, CallsDueInOneFrameRunInDueOrder) {
  // Asked for in the reverse of due order, and both fall due within the single 0.05 s step, so the
  // order has to come from the due times.
  horn.Invoke("Flash", 0.05f);
  horn.Invoke("Honk", 0.04f);
  rt.Tick(0.05f);
  EXPECT_EQ(calls, (Journal{"Honk", "Flash"}));
}

TEST_F(InvokeTest, PausedGameTimeHoldsTheCall) {
  rt.clock().timeScale = 0;
  horn.Invoke("Honk", 0.25f);
  // Two seconds of frames pass without any game time, so the whole 0.25 s is still to run; 16
  // frames at normal speed then give 0.27 s.
  Frames(rt, 120);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(horn.IsInvoking("Honk"));
  rt.clock().timeScale = 1;
  Frames(rt, 16);
  EXPECT_EQ(calls, (Journal{"Honk"}));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
  horn.Invoke("Honk", 0.1f);
  horn.Invoke("Flash", 0.1f);
  // A second pending Honk, due later: cancelling by name has to remove both.
  horn.Invoke("Honk", 0.2f);
  horn.CancelInvoke("Honk");
  EXPECT_FALSE(horn.IsInvoking("Honk"));
  EXPECT_TRUE(horn.IsInvoking("Flash"));
  Frames(rt, 30);
  EXPECT_EQ(calls, (Journal{"Flash"}));

  calls.clear();
  horn.Invoke("Honk", 0.1f);
  horn.Invoke("Flash", 0.1f);
  horn.CancelInvoke();
  Frames(rt, 30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(InvokeTest, MethodMayInvokeItselfAgain) {
  horn.Invoke("Repeat", 0.1f);
  // Calls fall near 0.1, 0.2, 0.3, 0.4 and 0.5 s; 33 frames reach 0.55 s, before a sixth is due.
  Frames(rt, 33);  // a little over 0.5 s
  EXPECT_EQ(calls.size(), 5u);
  horn.CancelInvoke("Repeat");
  Frames(rt, 30);
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(InvokeTest, UnknownMethodLogsAndDoesNothing) {
  struct Plain : Component {};
  Plain& plain = car.AddComponent<Plain>();
  log::Capture logs;
  horn.Invoke("Beep", 0.1f);
  plain.Invoke("Honk", 0.1f);
  Frames(rt, 10);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(logs.Contains("car has no method Beep"));
  EXPECT_TRUE(logs.Contains("car has no method Honk"))
      << "a component without methods has none, whatever its neighbours offer";
  EXPECT_FALSE(horn.IsInvoking("Beep"));
}

TEST_F(InvokeTest, PendingCallDiesWithItsTarget) {
  horn.Invoke("Honk", 0.1f);
  rt.Destroy(horn);
  Frames(rt, 30);
  EXPECT_TRUE(calls.empty());

  Horn& second = car.AddComponent<Horn>(calls);
  second.Invoke("Honk", 0.1f);
  rt.Destroy(car);
  Frames(rt, 30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(InvokeTest, CallDueWhileInactiveIsDropped) {
  horn.Invoke("Honk", 0.1f);
  car.SetActive(false);
  Frames(rt, 10);
  // The delay of about six frames ran out while the car was off, so switching it on must not bring
  // the call back.
  car.SetActive(true);
  Frames(rt, 10);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(horn.IsInvoking("Honk"));
}

TEST_F(InvokeTest, SendMessageReachesEveryComponentWithTheMethod) {
  car.AddComponent<Radio>(calls);
  EXPECT_TRUE(car.SendMessage("SetVolume", 0.5f));
  EXPECT_EQ(calls, (Journal{"horn volume 0.500000", "radio volume 0.500000"}));

  calls.clear();
  // An argument of the wrong type does not stop the call; the method gets a default value instead.
  // Here 3 arrives as 0.0, and below the missing string of Say arrives empty.
  EXPECT_TRUE(car.SendMessage("SetVolume", 3)) << "an int is not a float";
  EXPECT_TRUE(car.SendMessage("Say", std::string("hi")));
  EXPECT_TRUE(car.SendMessage("Say"));
  EXPECT_EQ(calls, (Journal{"horn volume 0.000000", "radio volume 0.000000", "say hi", "say "}));
  EXPECT_FALSE(car.SendMessage("Explode"));
}

}  // namespace
}  // namespace ps
