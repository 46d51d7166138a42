// The promotion pages laid out as drawn, with their pictures in: texts in
// their boxes, nothing opaque over part of a text, controls apart; and the
// level's small promo clear of its end panels.
#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"
#include "data/game_data.h"
#include "level/game_manager.h"
#include "tests/ads/promo_hub.h"
#include "tests/scenes/layout_check.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

using testing::FakePictures;
using testing::Img;
using testing::LayoutCheck;
using testing::PromoHub;
using testing::PromoRecord;

// Every picture there, in the studio's sizes.
void AllPictures(PromoHub& h, int games) {
  h.pictures.Script(Img("ferryfeature.jpg"), FakePictures::Ready(1024, 500));
  h.pictures.Script(Img("towtruckexitpic.jpg"), FakePictures::Ready(960, 540));
  h.pictures.Script(Img("tractorBigAd.jpg"), FakePictures::Ready(1280, 720));
  // With five games this scripts g1L.jpg to g5L.jpg. The page test passes the same count here as
  // to PromoRecord's listGames, so a longer list has its pictures scripted too.
  for (int i = 1; i <= games; ++i)
    h.pictures.Script(Img("g" + std::to_string(i) + "L.jpg"), FakePictures::Ready(512, 512));
}

// GoogleTest builds a new fixture for each test, so the checker lasts for one test and serves
// every page that test loops over.
class PromoLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!check_.ready())
      PS_SKIP_UNLESS_CI("the DejaVu fonts are not installed (fonts-dejavu-core)");
    log::SetConsole(false);
  }
  // GoogleTest calls this even after SetUp skips or fails, so the console comes back on either
  // way.
  void TearDown() override { log::SetConsole(true); }
  void Expect(PromoHub& h, const std::string& what) {
    // Each fault is its own non-fatal failure: one run lists them all under the page's name and
    // still goes on to the next page.
    for (const std::string& fault : check_.Faults(h.game.rt()))
      ADD_FAILURE() << what << ": " << fault;
  }
  LayoutCheck check_;
};

TEST_F(PromoLayoutTest, EveryPageKeepsItsTextsInTheirBoxesAndItsControlsApart) {
  struct Page {
    const char* name;
    int games;
    // Holds either a pointer to a JAdsHandler member or a lambda; std::function calls both with
    // the handler as the object.
    std::function<void(JAdsHandler&)> show;
  };
  const Page pages[] = {
      {"full-screen promo", 5, &JAdsHandler::ShowCBigAds},
      {"exit page", 5, &JAdsHandler::ShowExitPage},
      {"exit page, info hidden", 5,
       [](JAdsHandler& h) { h.ShowExitPage(), h.OnShowInfoExitPage(); }},
      {"second exit page", 5, &JAdsHandler::ShowExitPage2},
      {"more games", 5, &JAdsHandler::ShowMoreGame},
      {"more games, a long list", 12, &JAdsHandler::ShowMoreGame},
      {"small promo", 5, &JAdsHandler::ShowCBannerAds},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    PromoHub h;
    // The pictures are scripted before the hub is built and settled, so a load begun in either
    // step already has its answer.
    AllPictures(h, p.games);
    JAdsHandler& host = h.Build(PromoRecord({.listGames = p.games}));
    ASSERT_TRUE(h.Settle());
    p.show(host);
    // A page that never opened could have no faults to find, so the check counts only once the
    // overlay is up.
    ASSERT_TRUE(host.overlayUp());
    h.game.Frame();
    Expect(h, p.name);
  }
}

TEST_F(PromoLayoutTest, TheLevelsSmallPromoSitsClearOfItsEndPanels) {
  struct End {
    const char* name;
    const char* box;
    std::function<void(GameManager&, PromoHub&)> reach;
  };
  const End ends[] = {
      {"failed", "levelFailedObjBox",
       [](GameManager& gm, PromoHub& h) {
         gm.ShowLevelFailed();
         h.game.Run(5);
       }},
      {"completed", "levelCompletedBox",
       [](GameManager& gm, PromoHub& h) {
         GameData::starCollected = 4;
         gm.OnLevelCompleted();
         h.game.Run(12);
       }},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.name);
    PromoHub h;
    AllPictures(h, 5);
    h.Build(PromoRecord());
    // The hub is built before the level is loaded, so its objects must outlive the scene change
    // for the small promo to appear there.
    h.game.rt().DontDestroyOnLoad(*h.game.Find("adsParents"));
    ASSERT_TRUE(h.Settle());
    GameData::SetLevel(1);
    h.game.Load("InGame");
    h.game.Run(2);
    ASSERT_NE(GameManager::instance, nullptr);
    e.reach(*GameManager::instance, h);
    ASSERT_TRUE(h.Up("smallAd"));
    auto* rect = h.small().adPic->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), JAdsHandler::kCBannerPosition);
    GameObject* box = h.game.Find(e.box);
    ASSERT_NE(box, nullptr) << e.box;
    const UiRect promo = ComputeRect(h.small().adPic->gameObject());
    const UiRect panel = ComputeRect(*box);
    // Canvas y grows upwards, so the promo must lie wholly to the left of the box or wholly above
    // it. Sharing an edge passes.
    EXPECT_TRUE(promo.max.x <= panel.min.x || promo.min.y >= panel.max.y)
        << "the promo lies over the panel's box";
    Expect(h, e.name);
  }
}

}  // namespace
}  // namespace ps
