/*
 * Drives the real promotion host through PromoHub and checks which pages come up, when they
 * refuse, and what taps and time do to them. Build has to run first, since it creates the host and
 * delivers the configuration within one frame; AllReady then marks the pictures as loaded. From
 * there a test calls the host's show methods and reads the result from the active objects, the
 * "promo" trace events and the addresses opened. No host is shared between tests.
 */
#include "ads/j_ads_handler.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/camera.h"
#include "core/ui.h"
#include "scenes/ui_builder.h"
#include "tests/ads/promo_hub.h"

namespace ps {
namespace {

using testing::kDeveloperPage;
using testing::PromoHub;
using testing::Store;

// Every promotion ready and every switch on; each case turns one thing off.
void AllReady(PromoHub& h) {
  // Sets the flags directly, so no picture has to be answered first. The accessors reach objects
  // that Build creates, so this must come after it.
  h.small().canShow = true;
  h.big().canShow = true;
  h.list().isExitPicReady = true;
  h.list().isMoreGameReady = true;
}

// Each row spoils at most one condition of one page on a fresh hub, then compares page, overlay,
// camera, isShowing, trace and opened address with what the row expects.
TEST(PromoHostTest, EachPageShowsOnlyWhenItsConditionsHold) {
  struct Case {
    const char* what;
    std::function<void(JAdsHandler&)> show;
    const char* page;   // the object that comes up
    const char* trace;  // its name in the "promo" trace
    std::function<void(PromoHub&)> spoil;
    bool shown;
    // Kept apart from shown because the small promo comes up without raising isShowing, while the
    // four full pages raise it.
    bool setsShowing;
  };
  auto none = [](PromoHub&) {};
  // Some conditions are shared: exitGame.showAds turns off both exit pages, and isMoreGameReady
  // holds back the second exit page as well as the more-games page. The more-games page is
  // switched by entry 0 of moreGameList, whereas the big promo needs that list not to be empty.
  const Case cases[] = {
      {"small promo", &JAdsHandler::ShowCBannerAds, "smallAd", "smallAd", none, true, false},
      {"small promo without a picture", &JAdsHandler::ShowCBannerAds, "smallAd", "smallAd",
       [](PromoHub& h) { h.small().canShow = false; }, false, false},
      {"small promo switched off", &JAdsHandler::ShowCBannerAds, "smallAd", "smallAd",
       [](PromoHub& h) { h.config().showCBanner = false; }, false, false},
      {"big promo", &JAdsHandler::ShowCBigAds, "bigAd", "bigAd", none, true, true},
      {"big promo without its picture", &JAdsHandler::ShowCBigAds, "bigAd", "bigAd",
       [](PromoHub& h) { h.big().canShow = false; }, false, false},
      {"big promo switched off", &JAdsHandler::ShowCBigAds, "bigAd", "bigAd",
       [](PromoHub& h) { h.config().bigAdGame.showAds = false; }, false, false},
      {"big promo with no more-games list", &JAdsHandler::ShowCBigAds, "bigAd", "bigAd",
       [](PromoHub& h) { h.config().moreGameList.clear(); }, false, false},
      {"exit page", &JAdsHandler::ShowExitPage, "exitPage_Promo", "exitPage", none, true, true},
      {"exit page not ready", &JAdsHandler::ShowExitPage, "exitPage_Promo", "exitPage",
       [](PromoHub& h) { h.list().isExitPicReady = false; }, false, false},
      {"exit page switched off", &JAdsHandler::ShowExitPage, "exitPage_Promo", "exitPage",
       [](PromoHub& h) { h.config().exitGame.showAds = false; }, false, false},
      {"second exit page", &JAdsHandler::ShowExitPage2, "exitpage2", "exitPage2", none, true, true},
      {"second exit page without list pictures", &JAdsHandler::ShowExitPage2, "exitpage2",
       "exitPage2", [](PromoHub& h) { h.list().isMoreGameReady = false; }, false, false},
      {"second exit page switched off", &JAdsHandler::ShowExitPage2, "exitpage2", "exitPage2",
       [](PromoHub& h) { h.config().exitGame.showAds = false; }, false, false},
      {"more games", &JAdsHandler::ShowMoreGame, "moreGamesPage", "moreGames", none, true, true},
      {"more games switched off", &JAdsHandler::ShowMoreGame, "moreGamesPage", "moreGames",
       [](PromoHub& h) { h.config().moreGameList[0].showAds = false; }, false, false},
      {"more games not ready", &JAdsHandler::ShowMoreGame, "moreGamesPage", "moreGames",
       [](PromoHub& h) { h.list().isMoreGameReady = false; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PromoHub h;
    JAdsHandler& host = h.Build();
    AllReady(h);
    c.spoil(h);
    // Drops what building the hub traced, so the single promo event counted below can only come
    // from this show.
    h.events.clear();
    c.show(host);
    EXPECT_EQ(h.Up(c.page), c.shown);
    EXPECT_EQ(host.overlayUp(), c.shown);
    EXPECT_EQ(host.camera_Ads->activeSelf(), c.shown);
    EXPECT_EQ(host.isShowing, c.setsShowing);
    const auto promo = h.Of("promo");
    // A refused show still leaves one promo event, with shown false. A wrong count has to stop the
    // test because promo[0] is read next.
    ASSERT_EQ(promo.size(), 1u);
    EXPECT_EQ(promo[0]["page"], c.trace);
    EXPECT_EQ(promo[0]["shown"], c.shown);
    // Only the more-games page has somewhere else to go.
    const bool toDeveloperPage = !c.shown && std::string(c.page) == "moreGamesPage";
    EXPECT_EQ(h.TakeUrls(), toDeveloperPage ? std::vector<std::string>{kDeveloperPage}
                                            : std::vector<std::string>{});
  }
}

TEST(PromoHostTest, TheOverlayIsOffUntilAPageIsUpAndDrawsAboveEveryOtherCanvas) {
  PromoHub h;
  JAdsHandler& host = h.Build();
  EXPECT_FALSE(host.overlayUp());
  EXPECT_FALSE(host.camera_Ads->activeSelf());
  // An ordinary full-screen canvas of a scene, with a button under the promo's close.
  UiBuilder ui(h.game.rt());
  GameObject& scene = ui.Canvas("sceneCanvas", 10);
  ui.ButtonWith(scene, "underneath", "", Rect::Fill(), nullptr);
  // Tap succeeds only if the button is the topmost hit at its centre, so this shows that the
  // hidden overlay blocks nothing.
  EXPECT_TRUE(h.Tap("underneath"));

  AllReady(h);
  host.ShowCBigAds();
  EXPECT_FALSE(h.Tap("underneath")) << "the promo's backdrop covers the scene";
  EXPECT_TRUE(h.Tap("closeBtn_BigAd"));
  EXPECT_FALSE(host.overlayUp());
  EXPECT_TRUE(h.Tap("underneath"));
}

TEST(PromoHostTest, ShowingAPageClearsTheOthersAndHideAllClosesEverything) {
  PromoHub h;
  JAdsHandler& host = h.Build();
  AllReady(h);
  host.ShowCBannerAds();
  host.ShowCBigAds();
  EXPECT_FALSE(h.Up("smallAd"));
  EXPECT_TRUE(h.Up("bigAd"));
  host.ShowMoreGame();
  EXPECT_FALSE(h.Up("bigAd"));
  EXPECT_TRUE(h.Up("moreGamesPage"));
  host.ShowExitPage2();
  EXPECT_FALSE(h.Up("moreGamesPage"));

  // The free-coins page comes up alone after HideAll, not cleared first.
  GameObject& freeCoins =
      h.game.rt().CreateObject("freeCoinsTestPage", &host.canvas_Ads->gameObject());
  // Starts hidden, so that only the later ShowFreeCredit can account for the page being up.
  freeCoins.SetActive(false);
  host.freeCreditPage = &freeCoins;
  host.HideAll();
  host.ShowFreeCredit();
  // exitpage2 was still up before HideAll, so it is the name here that really tests the clearing.
  for (const char* page : {"smallAd", "bigAd", "exitPage_Promo", "exitpage2", "moreGamesPage"})
    EXPECT_FALSE(h.Up(page)) << page;
  EXPECT_TRUE(h.Up("freeCoinsTestPage"));
  EXPECT_TRUE(host.overlayUp());
}

// The two runs straddle the quarter second: after 0.2 s the flag must still be set, after 0.3 s in
// total it must be gone. The overlay itself drops at once.
TEST(PromoHostTest, IsShowingOutlastsHideAllByAQuarterSecond) {
  PromoHub h;
  JAdsHandler& host = h.Build();
  AllReady(h);
  host.ShowExitPage();
  ASSERT_TRUE(host.isShowing);
  host.HideAll();
  EXPECT_FALSE(host.overlayUp());
  h.game.Run(0.2f);
  EXPECT_TRUE(host.isShowing);
  h.game.Run(0.1f);
  EXPECT_FALSE(host.isShowing);
}

TEST(PromoHostTest, TheFullScreenPromoCloseRule) {
  // taps: what each close tap did, "url" (opened the store, stayed up) or "closed".
  struct Case {
    bool clickable;
    int closedBefore;  // noOfTimeClose at the start
    std::vector<std::string> taps;
  };
  // With clickable and a count of 0 the first close tap opens the store and the second closes; a
  // count of 1 goes straight to closing. A promo that is not clickable closes at the first tap
  // even at 0.
  const Case cases[] = {
      {true, 0, {"url", "closed"}},
      {true, 1, {"closed"}},
      {false, 0, {"closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clickable ? "clickable" : "not clickable") + ", closed " +
                 std::to_string(c.closedBefore));
    PromoHub h;
    JAdsHandler& host = h.Build();
    AllReady(h);
    h.big().canclickable = c.clickable;
    host.noOfTimeClose = c.closedBefore;
    host.ShowCBigAds();
    EXPECT_EQ(host.closeUrl, Store("tractor"));
    for (const std::string& expected : c.taps) {
      ASSERT_TRUE(h.Tap("closeBtn_BigAd"));
      if (expected == "url") {
        EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("tractor")});
        EXPECT_TRUE(h.Up("bigAd"));
      } else {
        EXPECT_TRUE(h.TakeUrls().empty());
        EXPECT_FALSE(h.Up("bigAd"));
      }
    }
  }
  // Never reset: the second clickable promo of a run closes at the first tap.
  PromoHub h;
  JAdsHandler& host = h.Build();
  AllReady(h);
  h.big().canclickable = true;
  host.ShowCBigAds();
  h.Tap("closeBtn_BigAd");
  h.Tap("closeBtn_BigAd");
  host.ShowCBigAds();
  // Discards the store address opened by the first promo, so the empty check at the end judges
  // only the last tap.
  h.TakeUrls();
  h.Tap("closeBtn_BigAd");
  EXPECT_FALSE(h.Up("bigAd"));
  EXPECT_TRUE(h.TakeUrls().empty());
}

TEST(PromoHostTest, TheSmallPromoMovesOnlyForTheLevelsEndPanels) {
  for (const char* type : {"Com", "Fail", "Menu", ""}) {
    SCOPED_TRACE(type);
    PromoHub h;
    JAdsHandler& host = h.Build();
    auto* rect = h.small().adPic->GetComponent<RectTransform>();
    const Vec2 before = rect->anchoredPosition();
    host.ChangePositionOfCBanner(type);
    const bool moves = std::string(type) == "Com" || std::string(type) == "Fail";
    EXPECT_EQ(rect->anchoredPosition(), moves ? JAdsHandler::kCBannerPosition : before);
  }
}

TEST(PromoHostTest, TheInfoControlTogglesTheExitPagesInfoPartsTogether) {
  PromoHub h;
  JAdsHandler& host = h.Build();
  AllReady(h);
  host.ShowExitPage();
  // The mixed state set up below needs a second part, and index 1 is used without a further check.
  ASSERT_GE(host.exitPageInfoContent.size(), 2u);
  for (GameObject* o : host.exitPageInfoContent) EXPECT_TRUE(o->activeInHierarchy());
  // One part hidden apart: the toggle goes by the first part.
  host.exitPageInfoContent[1]->SetActive(false);
  ASSERT_TRUE(h.Tap("infoBtn_Exit"));
  // The first part was on, so all go off, part 1 included; flipping each part by itself would have
  // switched part 1 back on.
  for (GameObject* o : host.exitPageInfoContent) EXPECT_FALSE(o->activeSelf());
  ASSERT_TRUE(h.Tap("infoBtn_Exit"));
  for (GameObject* o : host.exitPageInfoContent) EXPECT_TRUE(o->activeSelf());
}

TEST(PromoHostTest, TheExitPagesQuitControlQuitsAndStayClosesThePage) {
  PromoHub h;
  JAdsHandler& host = h.Build();
  AllReady(h);
  host.ShowExitPage();
  ASSERT_TRUE(h.Tap("stayBtn_Exit"));
  EXPECT_FALSE(h.Up("exitPage_Promo"));
  EXPECT_FALSE(host.overlayUp());
  EXPECT_FALSE(h.game.rt().platform().quitRequested());
  // The stay control took the page down, and Tap skips inactive controls, so the page has to come
  // up again before quit can be tapped.
  host.ShowExitPage();
  ASSERT_TRUE(h.Tap("quitBtn_Exit"));
  EXPECT_TRUE(h.game.rt().platform().quitRequested());
}

}  // namespace
}  // namespace ps
