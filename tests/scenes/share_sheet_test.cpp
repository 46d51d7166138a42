// The share sheet on the hub as a player meets it: the exact text, COPY
// TEXT onto the clipboard, OPEN STORE through the browser, and the share
// without its picture.
#include "scenes/share_sheet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/trace.h"
#include "core/ui.h"
#include "services/j_facebook.h"
#include "tests/support/fake_url_opener.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

using FakeOpener = testing::FakeUrlOpener;

// The fixture swaps the platform's browser and clipboard for recorders and keeps the trace's
// "share" events, so a test reads a share's effects from `opener`, `clipboard` and `shares`.
class ShareSheetTest : public ::testing::Test {
 protected:
  ShareSheetTest() {
    game.rt().platform().SetUrlOpener(&opener);
    game.rt().platform().SetClipboard(&clipboard);
    trace::SetSink([this](const nlohmann::json& e) {
      if (e["ev"] == "share") shares.push_back(e);
    });
    game.Load("Splash");
    game.Frame();
    game.Load("Menu");  // the sheet is the hub's: it stays over later scenes
    game.Run(1);
  }
  // `game` is declared first and so destroyed last. Without these resets its platform would still
  // point at an opener and a clipboard that are already gone, and the sink would still write into
  // `shares`.
  ~ShareSheetTest() override {
    trace::SetSink(nullptr);
    game.rt().platform().SetUrlOpener(nullptr);
    game.rt().platform().SetClipboard(nullptr);
  }

  testing::TestGame game;
  FakeOpener opener;
  RecordingClipboard clipboard;
  std::vector<nlohmann::json> shares;
};

// The two literals join into one string. The line break, the two spaces after the comma and the
// trailing space all count, because the tests compare the whole text.
constexpr const char* kText =
    "https://play.google.com/store/apps/details?id=com.parkshift.game\n"
    "Try this awesome game,  I am Enjoying a lot playing this game with friends ";

TEST_F(ShareSheetTest, ShowsTheExactTextAndCopiesItOrOpensTheStore) {
  ASSERT_NE(JFacebook::instance, nullptr);
  EXPECT_FALSE(game.IsActive("shareSheet"));
  JFacebook::instance->OnShareNative();
  game.Frame();
  ASSERT_TRUE(game.IsActive("shareSheet"));
  EXPECT_EQ(game.TextOf("shareCaption"), "ParkShift");
  EXPECT_EQ(game.TextOf("shareText"), kText);
  EXPECT_TRUE(game.IsActive("shareIcon"));
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["text"], kText);
  EXPECT_EQ(shares[0]["picture"], true);

  game.Click("shareCopyBtn");
  EXPECT_EQ(clipboard.text, kText);
  EXPECT_FALSE(game.IsActive("shareSheet"));
  EXPECT_TRUE(opener.asked.empty());

  JFacebook::instance->OnShareNative();
  game.Click("shareOpenBtn");
  // Only the link goes to the browser, without the line break and the sentence that follow it in
  // kText. Comparing the whole list also proves that it was asked once.
  EXPECT_EQ(opener.asked, std::vector<std::string>{
                              "https://play.google.com/store/apps/details?id=com.parkshift.game"});
  EXPECT_FALSE(game.IsActive("shareSheet"));

  JFacebook::instance->OnShareNative();
  game.Click("shareCloseBtn");
  EXPECT_FALSE(game.IsActive("shareSheet"));
  // The one entry is still the one from OPEN STORE, so closing the sheet opens nothing.
  EXPECT_EQ(opener.asked.size(), 1u);
}

TEST_F(ShareSheetTest, WithoutAPictureTheShareStillOpens) {
  JFacebook::instance->icon.clear();
  JFacebook::instance->OnShareNative();
  game.Frame();
  ASSERT_TRUE(game.IsActive("shareSheet"));
  EXPECT_FALSE(game.IsActive("shareIcon"));
  EXPECT_EQ(game.TextOf("shareText"), kText);
  ASSERT_EQ(shares.size(), 1u) << "one sheet, not a failed one and a retry";
  EXPECT_EQ(shares[0]["picture"], false);
}

}  // namespace
}  // namespace ps
