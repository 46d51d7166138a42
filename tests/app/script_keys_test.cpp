// Script keys reach the game through the keyboard's bindings: the car
// drives and the lever moves, in the real level scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/session.h"
#include "core/vehicle.h"
#include "level/game_manager.h"
#include "tests/app/temp_dir.h"
#include "vehicle/gear_manager.h"

namespace ps::app {
namespace {

using testing::TempDir;

struct Drive {
  Vec3 start, end, forward;   // the player's vehicle before the key and at the end
  float speed = 0;            // km/h at the end
  std::string gear;           // the lever's position at the end
  bool knobOnMarker = false;  // the knob drawn where the lever says
  std::string err;
  int code = -1;
};

class ScriptKeysTest : public ::testing::Test {
 protected:
  // No player's keys.json: the default bindings.
  ScriptKeysTest() { ::setenv("XDG_CONFIG_HOME", dir.Path("config").c_str(), 1); }
  ~ScriptKeysTest() override { ::unsetenv("XDG_CONFIG_HOME"); }

  // Level 2 opens with the lever in D; the script's keys start at 1 s.
  Drive Run(const std::string& script) {
    Options o;
    o.headless = true;
    o.prefsPath = dir.Path("prefs.sqlite3");
    o.scene = "InGame";
    o.level = 2;
    o.family = 1;
    o.vehicle = 1;
    o.scriptPath = dir.Write("keys.script", script);
    std::ostringstream out, err;
    Drive d;
    Session session(o, out, err);
    auto player = [] { return GameManager::instance ? GameManager::instance->player : nullptr; };
    session.SetFrameHook([&](Runtime& rt) {
      if (GameObject* p = player(); p && rt.clock().unscaledTime < 0.95) {
        d.start = p->transform().position();
        d.forward = p->transform().forward();
      }
      return true;
    });
    d.code = session.Run();
    d.err = err.str();
    if (GameObject* p = player()) {
      d.end = p->transform().position();
      if (auto* car = p->GetComponent<VehicleController>()) d.speed = car->speed();
    }
    if (auto* lever = session.runtime().FindObjectOfType<GearManager>()) {
      d.gear = lever->currentPoint;
      GameObject* marker = d.gear == "P"   ? lever->pointP
                           : d.gear == "R" ? lever->pointR
                                           : lever->pointD;
      Vec3 knob = lever->gearObj->transform().localPosition();
      Vec3 at = marker->transform().localPosition();
      d.knobOnMarker = std::abs(knob.x - at.x) < 0.5f && std::abs(knob.y - at.y) < 0.5f;
    }
    return d;
  }

  TempDir dir;
};

TEST_F(ScriptKeysTest, HeldKeysDriveTheCar) {
  struct Case {
    std::string keys;
    float ahead;  // metres along the car's heading at least (negative: back)
  };
  const Case cases[] = {
      {"at 1 key Up down\n", 5},
      {"at 1 key W down\n", 5},
      // Braking from a standstill reverses, as the pedal does.
      {"at 1 key Down down\n", -1},
      {"at 1 key S down\n", -1},
  };
  for (const Case& c : cases) {
    Drive d = Run(c.keys + "at 4 quit\n");
    ASSERT_EQ(d.code, kExitOk) << c.keys << d.err;
    const float moved = Dot(d.end - d.start, d.forward);
    if (c.ahead > 0) {
      EXPECT_GT(moved, c.ahead) << c.keys;
    } else {
      EXPECT_LT(moved, c.ahead) << c.keys;
    }
    EXPECT_GT(d.speed, 3.0f) << c.keys;
  }
}

TEST_F(ScriptKeysTest, KeysLetGoStopPressingAndUntouchedCarStands) {
  struct Case {
    std::string keys;
    float most;  // metres moved at most
  };
  const Case cases[] = {
      {"", 0.2f},
      // A tap holds the pedal for one frame only.
      {"at 1 key Up\n", 0.5f},
      // Going away lets go of every key, as the window does.
      {"at 1 key Up down\nat 1 focus lost\nat 1 focus gained\n", 0.5f},
  };
  for (const Case& c : cases) {
    Drive d = Run(c.keys + "at 4 quit\n");
    ASSERT_EQ(d.code, kExitOk) << c.keys << d.err;
    EXPECT_LT(Distance(d.end, d.start), c.most) << c.keys;
  }
}

TEST_F(ScriptKeysTest, GearKeysMoveTheLever) {
  struct Case {
    std::string keys;
    std::string gear;
  };
  const Case cases[] = {
      {"", "D"},
      {"at 1 key R\n", "R"},
      {"at 1 key P\n", "P"},
      {"at 1 key R\nat 2 key G\n", "D"},
      {"at 1 key P\nat 2 key R\n", "R"},
  };
  for (const Case& c : cases) {
    Drive d = Run(c.keys + "at 3 quit\n");
    ASSERT_EQ(d.code, kExitOk) << c.keys << d.err;
    EXPECT_EQ(d.gear, c.gear) << c.keys;
    EXPECT_TRUE(d.knobOnMarker) << c.keys;
  }
}

}  // namespace
}  // namespace ps::app
