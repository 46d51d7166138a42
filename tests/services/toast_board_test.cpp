/*
 * Sends messages through JNotification and checks how the toast board shows them: one after
 * another in real time, above the other canvases, without taking presses, and across a scene load.
 * The fixture loads a scene that builds the hub and waits for JNotification::instance, which every
 * test posts through. The tests then read the toast's text from the scene while frames run.
 */
#include "services/toast_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "scenes/hub.h"
#include "scenes/ui_builder.h"
#include "services/j_notification.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using testing::TestGame;

// The hub as the splash builds it, under a scene with a full-screen
// button and a pop-up canvas of its own, so the toasts lie over both.
class ToastTest : public ::testing::Test {
 protected:
  ToastTest() {
    game.rt().scenes().Register("Hub", [this](Runtime& rt) {
      UiBuilder ui(rt);
      GameObject& canvas = ui.Canvas("canvas");
      ui.ButtonWith(canvas, "under", "", Rect::Fill(), [this] { ++pressed; });
      ui.Canvas("overlay", 100);
      rt.DontDestroyOnLoad(BuildHub(rt));
    });
    game.rt().scenes().Register("Other", [](Runtime& rt) { UiBuilder(rt).Canvas("other"); });
    game.Load("Hub");
    // The instance does not exist right after the load, so frames run until it does, for up to 25
    // seconds.
    game.RunUntil([] { return JNotification::instance != nullptr; }, 25);
  }
  std::string Showing() {
    GameObject* toast = game.Find("toast");
    return toast ? game.TextOf("toastText") : "";
  }
  // Real seconds each toast stayed on screen, in order.
  std::vector<std::pair<std::string, float>> Watch(float limit) {
    // Frames in a row with the same text count as one toast, so messages that follow one another
    // must differ to be told apart.
    std::vector<std::pair<std::string, float>> seen;
    for (float t = 0; t < limit; t += TestGame::kFrame) {
      const std::string now = Showing();
      if (!now.empty()) {
        if (seen.empty() || seen.back().first != now) seen.push_back({now, 0});
        seen.back().second += TestGame::kFrame;
      }
      game.Frame();
    }
    return seen;
  }

  TestGame game;
  int pressed = 0;
};

TEST_F(ToastTest, ToastsFollowOneAnotherForTwoRealSecondsEach) {
  ASSERT_NE(JNotification::instance, nullptr);
  game.rt().clock().timeScale = 0;  // a paused game does not hold them up
  JNotification::instance->ToastMessage("Not Enough Coins");
  JNotification::instance->ToastMessage("Successfully get coins");
  EXPECT_EQ(Showing(), "Not Enough Coins") << "at once";
  const auto seen = Watch(5);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "Not Enough Coins");
  EXPECT_EQ(seen[1].first, "Successfully get coins");
  for (const auto& [msg, seconds] : seen) EXPECT_NEAR(seconds, ToastBoard::kSeconds, 0.05) << msg;
  EXPECT_EQ(Showing(), "") << "the box goes with the last toast";
}

TEST_F(ToastTest, DrawnAboveEveryCanvasAndTakesNoPress) {
  JNotification::instance->ToastMessage("Already Rewarded for sharing");
  GameObject* toast = game.Find("toast");
  ASSERT_NE(toast, nullptr);
  const auto order = UiDrawOrder(game.rt());
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back()->name(), "toastText");

  const UiRect r = ComputeRect(*toast);
  EXPECT_LT(r.max.y, kReferenceCanvas.y * 0.25f) << "near the bottom";
  // Aimed at the middle of the toast, yet the hit must be the full-screen button beneath it.
  const UiHit hit = UiRaycast(game.rt(), r.center());
  ASSERT_NE(hit.button, nullptr) << "the press goes through the toast";
  EXPECT_EQ(hit.graphic->name(), "under");
}

TEST_F(ToastTest, KeptAcrossASceneLoad) {
  JNotification::instance->ToastMessage("Successfully Rewarded 1000 Coins");
  game.Run(0.5f);
  game.Load("Other");
  EXPECT_EQ(Showing(), "Successfully Rewarded 1000 Coins");
  // With the 0.5 seconds before the load this makes 2.1, just past the two a toast lasts. Had the
  // load restarted its time, it would still be showing.
  game.Run(1.6f);
  EXPECT_EQ(Showing(), "");
}

TEST_F(ToastTest, ABurstPastTheBoundIsDroppedAndLoggedOnce) {
  log::Capture capture;
  for (int i = 0; i < 20; ++i) JNotification::instance->ToastMessage("toast " + std::to_string(i));
  const auto seen = Watch(2.0f * 10);
  // The first toast is shown at once and does not wait, so one more than kMaxWaiting gets through.
  // Numbering starts at 0, which makes the last one shown number kMaxWaiting.
  ASSERT_EQ(seen.size(), 1 + ToastBoard::kMaxWaiting);
  EXPECT_EQ(seen.back().first, "toast " + std::to_string(ToastBoard::kMaxWaiting));
  int lines = 0;
  for (const auto& line : capture.lines())
    lines += line.find("too many toasts") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace ps
