/*
 * Checks that TracingPrefs forwards reads and writes to the store it wraps and emits one trace
 * event per change. The fixture routes trace output into `events`, so a test writes through
 * `prefs`, then looks at `inner` for the stored value and at `events` for the trace. While a
 * PrefsBatch is open the events are held back, and they come out when the outermost one ends.
 */
#include "app/tracing_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/memory_prefs.h"
#include "core/trace.h"

namespace ps::app {
namespace {

using nlohmann::json;

class TracingPrefsTest : public ::testing::Test {
 protected:
  TracingPrefsTest() {
    trace::SetSink([this](const json& line) { events.push_back(line); });
  }
  // The sink captures `this` to reach `events`, so it is removed before the members are destroyed;
  // a later trace would otherwise write into a dead vector.
  ~TracingPrefsTest() override { trace::SetSink(nullptr); }

  // Declared before `prefs`, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  MemoryPrefs inner;
  TracingPrefs prefs{inner};
  std::vector<json> events;
};

TEST_F(TracingPrefsTest, EveryChangeIsTracedWithItsTypedValue) {
  inner.SetInt("Coins", 5);
  struct Case {
    std::function<void(Prefs&)> change;
    json expected;
  };
  const Case cases[] = {
      {[](Prefs& p) { p.SetInt("Coins", 250); }, {{"key", "Coins"}, {"value", 250}}},
      // the same value again is still a write
      {[](Prefs& p) { p.SetInt("Coins", 250); }, {{"key", "Coins"}, {"value", 250}}},
      {[](Prefs& p) { p.SetFloat("Volume", 0.1f); }, {{"key", "Volume"}, {"value", 0.1}}},
      {[](Prefs& p) { p.SetString("Sound", "On"); }, {{"key", "Sound"}, {"value", "On"}}},
      {[](Prefs& p) { p.SetString("Coins", "250"); }, {{"key", "Coins"}, {"value", "250"}}},
      {[](Prefs& p) { p.DeleteKey("Sound"); }, {{"key", "Sound"}, {"deleted", true}}},
      {[](Prefs& p) { p.DeleteAll(); }, {{"deletedAll", true}}},
  };
  for (const auto& c : cases) {
    events.clear();
    c.change(prefs);
    ASSERT_EQ(events.size(), 1u) << c.expected;
    json got = events[0];
    EXPECT_EQ(got["ev"], "pref");
    got.erase("ev");
    got.erase("t");
    // 0.1f widened to double is about 0.1000000015, so the Volume case equals 0.1 only if the
    // trace carries the float's short decimal form.
    EXPECT_EQ(got, c.expected);
    if (c.expected.contains("value")) {
      // json compares numbers across types, so 250 == 250.0 would pass above; only the type check
      // tells an integer from a float.
      EXPECT_EQ(got["value"].type(), c.expected["value"].type()) << c.expected;
    }
  }
}

// A trace line must mean the store keeps the change: a batch's lines come
// when it ends, in the order written.
TEST_F(TracingPrefsTest, ABatchIsTracedWhenItEnds) {
  {
    PrefsBatch outer(prefs);
    prefs.SetInt("FirstTime", 1);
    {
      PrefsBatch inner_batch(prefs);
      prefs.SetInt("Level", 1);
    }
    // `inner_batch` has ended by now, but its change stays untraced because `outer` is still open.
    prefs.SetString("Sound", "On");
    EXPECT_TRUE(events.empty()) << "traced before the batch ended";
    EXPECT_EQ(inner.GetInt("Level"), 1) << "reads see the batch at once";
  }
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["key"], "FirstTime");
  EXPECT_EQ(events[1]["key"], "Level");
  EXPECT_EQ(events[2]["key"], "Sound");
  prefs.SetInt("Coins", 1);
  EXPECT_EQ(events.size(), 4u) << "after the batch each change is traced at once";
}

TEST_F(TracingPrefsTest, PassesThroughAndDoesNotTraceReads) {
  prefs.SetInt("Level", 3);
  prefs.SetFloat("Volume", 0.5f);
  prefs.SetString("Sound", "Off");
  EXPECT_EQ(inner.GetInt("Level"), 3);
  EXPECT_EQ(inner.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(inner.GetString("Sound"), "Off");

  events.clear();
  EXPECT_EQ(prefs.GetInt("Level"), 3);
  EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(prefs.GetString("Sound"), "Off");
  EXPECT_EQ(prefs.GetString("Missing", "x"), "x");
  EXPECT_TRUE(prefs.HasKey("Level"));
  EXPECT_TRUE(events.empty());

  prefs.DeleteKey("Level");
  EXPECT_FALSE(inner.HasKey("Level"));
  prefs.DeleteAll();
  EXPECT_TRUE(inner.values().empty());
}

}  // namespace
}  // namespace ps::app
