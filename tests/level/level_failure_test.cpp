/*
 * Covers how a run ends badly: the crash reaction, the failed panel's text and movement, and the
 * price of a continue. The reason string ties the first two together, since Crashed sets
 * failReason and ShowLevelFailed picks its message from it. The panel opens and closes over time,
 * so its scale is read after the game has run.
 */
#include "level/level_failure.h"

#include <gtest/gtest.h>

#include <string>

#include "core/audio.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "tests/level/part_fixture.h"

namespace ps {
namespace {

class FailurePart : public testing::PartTest {
 protected:
  FailurePart() {
    failure.crashSound = &Make<AudioSource>("crashSound");
    failure.levelFailedObjMsg = &Make<Text>("levelFailedMsg");
    failure.levelFailedObj = &Object("levelFailedObj");
    // Zero in x and y is the panel's closed state, and closing must bring it back to exactly this.
    failure.levelFailedObj->transform().SetLocalScale({0, 0, 1});
  }
  LevelFailure failure{*owner};
};

TEST_F(FailurePart, ACrashSoundsAndNamesThePanelThatFollows) {
  const std::pair<bool, std::string> table[] = {{true, "TweenSaveMeCrash"},
                                                {false, "ShowLevelFailed"}};
  for (const auto& [canSave, panel] : table) {
    // Starts from the other reason and a silent source, so a row cannot pass on what the row
    // before left behind.
    failure.failReason = "time";
    failure.crashSound->Stop();
    EXPECT_EQ(failure.Crashed(canSave), panel);
    EXPECT_EQ(failure.failReason, "crash");
    EXPECT_TRUE(failure.crashSound->isPlaying());
  }
}

TEST_F(FailurePart, TheFailedPanelSaysWhyAndOpens) {
  const std::pair<const char*, const char*> table[] = {
      {"time", "Time is up! Try the level again?"}, {"crash", "You crashed! Try the level again?"}};
  for (auto [reason, text] : table) {
    failure.failReason = reason;
    failure.ShowLevelFailed();
    EXPECT_EQ(failure.levelFailedObjMsg->text, text);
  }
  game.Run(1.1f);
  EXPECT_EQ(failure.levelFailedObj->transform().localScale(), (Vec3{1, 1, 1}));
  failure.CloseLevelFailed();
  game.Run(1.1f);
  EXPECT_EQ(failure.levelFailedObj->transform().localScale(), (Vec3{0, 0, 1}));
}

TEST_F(FailurePart, AContinueCostsTwoHundredCoinsAndNeedsThemAll) {
  const struct {
    int coins;
    bool paid;
    int left;
  } cases[] = {{500, true, 300}, {200, true, 0}, {199, false, 199}, {0, false, 0}};
  // The price is 200: exactly 200 pays and leaves 0, while 199 is refused and nothing is taken.
  for (const auto& c : cases) {
    GameData::SetCoins(c.coins);
    EXPECT_EQ(LevelFailure::PayForContinue(), c.paid) << c.coins;
    EXPECT_EQ(GameData::GetCoins(), c.left) << c.coins;
  }
}

}  // namespace
}  // namespace ps
