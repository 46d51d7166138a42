// The menu's MORE GAMES button and its exit flow over the promotion pages.
#include <gtest/gtest.h>

#include "data/game_data.h"
#include "menu/menu.h"
#include "tests/ads/promo_hub.h"

namespace ps {
namespace {

using testing::FakePictures;
using testing::Img;
using testing::PromoHub;
using testing::PromoRecord;
using testing::Store;

class PromoMenuTest : public ::testing::Test {
 protected:
  // The hub with its pictures settled, then the menu over it.
  void Open(bool pictures) {
    if (pictures) {
      for (int i = 1; i <= 5; ++i)
        h.pictures.Script(Img("g" + std::to_string(i) + "L.jpg"), FakePictures::Ready(256, 256));
      h.pictures.Script(Img("towtruckexitpic.jpg"), FakePictures::Ready(480, 300));
    }
    h.Build(PromoRecord());
    h.game.rt().DontDestroyOnLoad(*h.game.Find("adsParents"));
    ASSERT_TRUE(h.Settle());
    h.game.Load("Menu");
    h.game.Run(2);
    // The daily reward opens by itself on a first visit: claimed out of the way.
    if (h.Up("dailyRewardPanel")) h.game.Click("claimButton1");
    h.game.Run(1.5f);
  }
  PromoHub h;
};

TEST_F(PromoMenuTest, MoreGamesOpensThePageWhenItsPicturesAreThere) {
  Open(true);
  ASSERT_TRUE(h.Tap("moreGame_Menu"));
  EXPECT_TRUE(h.Up("moreGamesPage"));
  EXPECT_TRUE(h.TakeUrls().empty());
  ASSERT_TRUE(h.Tap("moreGameIcon2"));
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g2")});
  ASSERT_TRUE(h.Tap("closeBtn_MoreGames"));
  EXPECT_FALSE(h.host().overlayUp());
  EXPECT_TRUE(h.Tap("moreGame_Menu")) << "the menu takes taps again";
}

TEST_F(PromoMenuTest, MoreGamesOpensTheDeveloperPageWhenNoPictureArrived) {
  Open(false);
  ASSERT_TRUE(h.Tap("moreGame_Menu"));
  EXPECT_FALSE(h.host().overlayUp());
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{testing::kDeveloperPage});
}

TEST_F(PromoMenuTest, TheBackKeyBringsThePromoExitPageWhoseStayClosesBoth) {
  Open(true);
  h.game.Key(Key::kEscape);
  EXPECT_TRUE(h.Up("exitPage"));
  EXPECT_TRUE(h.Up("exitPage_Promo"));
  EXPECT_EQ(h.Shown(h.list().exitSprite), Img("towtruckexitpic.jpg"));
  EXPECT_FALSE(h.Tap("noBtn_Exit")) << "the promo page lies over the menu's own";
  ASSERT_TRUE(h.Tap("stayBtn_Exit"));
  EXPECT_FALSE(h.Up("exitPage"));
  EXPECT_FALSE(h.Up("exitPage_Promo"));
  // Again, and the back key closes both as well; then quit from the promo page.
  h.game.Key(Key::kEscape);
  h.game.Key(Key::kEscape);
  EXPECT_FALSE(h.Up("exitPage"));
  EXPECT_FALSE(h.Up("exitPage_Promo"));
  h.game.Key(Key::kEscape);
  ASSERT_TRUE(h.Tap("quitBtn_Exit"));
  EXPECT_TRUE(h.game.rt().platform().quitRequested());
}

}  // namespace
}  // namespace ps
