// The promotion pictures as the player meets them: what is downloaded from
// where, in which order, and what the pages then show and open.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "tests/ads/promo_hub.h"

namespace ps {
namespace {

using testing::FakePictures;
using testing::Img;
using testing::PromoHub;
using testing::PromoRecord;
using testing::PromoSwitches;
using testing::Store;

// Scripts a fake picture client address by address, builds the promotion hub on it, runs until the
// pictures settle, then checks the fetched addresses, the readiness flags and what taps on the
// pages open. An address left unscripted fails, so a missing picture is often just one the test
// does not mention. TakeUrls empties what it returns, so a check sees only the addresses opened
// since the last one. Where a random draw matters, the test seeds the generator right before the
// call that draws.
std::size_t Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<std::size_t>(std::count(v.begin(), v.end(), s));
}

// Every list picture there (g1L.jpg ...), the others as the test scripts them.
void ListReady(PromoHub& h, int games) {
  // File names count from 1 while the list's arrays count from 0: g1L.jpg belongs to index 0,
  // g5L.jpg to index 4.
  for (int i = 1; i <= games; ++i)
    h.pictures.Script(Img("g" + std::to_string(i) + "L.jpg"), FakePictures::Ready(256, 256));
}

TEST(PromoPicturesTest, AMissingFirstAddressFallsBackToTheGamesRegularPicture) {
  PromoHub h;
  h.pictures.Script(Img("ferryb.jpg"), FakePictures::Ready(640, 360));
  // 640x400 scaled by 0.75 is exactly 480x300, so the size check below expects the slot filled to
  // both edges.
  h.pictures.Script(Img("towtrucka.jpg"), FakePictures::Ready(640, 400));
  h.pictures.Script(Img("tractor.jpg"), FakePictures::Ready(1280, 720));
  ListReady(h, 5);
  JAdsHandler& host = h.Build();
  ASSERT_TRUE(h.Settle());
  const auto urls = h.pictures.urls();
  // Exactly one fetch each: a failed first address leads on to the regular picture and is not
  // asked for again.
  for (const char* first : {"ferryfeature.jpg", "towtruckexitpic.jpg", "tractorBigAd.jpg"})
    EXPECT_EQ(Count(urls, Img(first)), 1u) << first;

  JMoreGameList& list = h.list();
  EXPECT_TRUE(list.isFeaturePicReady);
  EXPECT_TRUE(list.isExitPicReady);
  EXPECT_TRUE(h.big().canShow);
  EXPECT_EQ(list.featureSprite->texture, Img("ferryb.jpg"));
  EXPECT_EQ(list.exitSprite->texture, Img("towtrucka.jpg"));
  // Fitted into its slot with its own shape (480x300 slot, 16:10 picture).
  EXPECT_EQ(list.exitSprite->GetComponent<RectTransform>()->sizeDelta, (Vec2{480, 300}));

  host.ShowExitPage();
  EXPECT_EQ(h.Shown(list.exitSprite), Img("towtrucka.jpg"));
  ASSERT_TRUE(h.Tap("exitSprite"));
  // The fallback changes only the picture; the tap still opens the store page of the exit game
  // itself.
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("towtruck")});
  host.ShowCBigAds();
  EXPECT_EQ(h.Shown(h.big().bigAdPic), Img("tractor.jpg"));
  ASSERT_TRUE(h.Tap("bigAdPic"));
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("tractor")});

  // Each outcome traced once, with the picture limits on every fetch.
  const auto traced = h.Of("picture");
  // Gives "none" for an address without a trace, so a fetch that was never traced cannot pass for
  // a failed one.
  auto outcome = [&](const std::string& url) {
    for (const auto& e : traced)
      if (e["url"] == url) return e["ok"].get<bool>() ? "ok" : "failed";
    return "none";
  };
  EXPECT_STREQ(outcome(Img("ferryfeature.jpg")), "failed");
  EXPECT_STREQ(outcome(Img("ferryb.jpg")), "ok");
  // As many traces as fetches: the failed first addresses are traced too, not only the pictures
  // that arrived.
  EXPECT_EQ(traced.size(), urls.size());
  for (const auto& f : h.pictures.fetched()) {
    EXPECT_EQ(f.limits.totalSeconds, 15);
    EXPECT_EQ(f.limits.maxBytes, 8u * 1024 * 1024);
  }
}

TEST(PromoPicturesTest, TheFirstAddressWinsWhenItIsThere) {
  PromoHub h;
  h.pictures.Script(Img("ferryfeature.jpg"), FakePictures::Ready());
  h.pictures.Script(Img("tractorBigAd.jpg"), FakePictures::Ready());
  h.Build();
  ASSERT_TRUE(h.Settle());
  const auto urls = h.pictures.urls();
  // The regular pictures are a fallback only, so with the first address answered they must not
  // cost a download.
  EXPECT_EQ(Count(urls, Img("ferryb.jpg")), 0u);
  EXPECT_EQ(Count(urls, Img("tractor.jpg")), 0u);
  EXPECT_EQ(h.list().featureSprite->texture, Img("ferryfeature.jpg"));
  EXPECT_EQ(h.big().bigAdPic->texture, Img("tractorBigAd.jpg"));
}

TEST(PromoPicturesTest, BothAddressesMissingLeaveNoPictureYetTheFeatureAndExitFlagsSet) {
  PromoHub h;  // nothing scripted: every address fails
  JAdsHandler& host = h.Build();
  ASSERT_TRUE(h.Settle());
  JMoreGameList& list = h.list();
  EXPECT_EQ(Count(h.pictures.urls(), Img("towtrucka.jpg")), 1u);
  // These two flags say that the attempt is over, not that a picture exists. The list, big and
  // small promos differ: theirs stay false without a picture.
  EXPECT_TRUE(list.isFeaturePicReady);
  EXPECT_TRUE(list.isExitPicReady);
  EXPECT_FALSE(list.isMoreGameReady);
  EXPECT_FALSE(h.big().canShow);
  EXPECT_FALSE(h.small().canShow);

  // The exit page still comes up for its quit and stay, with no picture in it.
  host.ShowExitPage();
  EXPECT_TRUE(h.Up("exitPage_Promo"));
  EXPECT_FALSE(h.Up("exitSprite"));
  // Takes the exit page down first, so that the overlay check below answers only for the three
  // calls in between.
  host.HideAll();
  host.ShowCBigAds();
  host.ShowCBannerAds();
  host.ShowExitPage2();
  EXPECT_FALSE(host.overlayUp());
  // The more-games button goes to the developer page instead.
  host.ShowMoreGame();
  EXPECT_FALSE(h.Up("moreGamesPage"));
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{testing::kDeveloperPage});
}

TEST(PromoPicturesTest, AListOfSixWithTheLastFailingShowsFourOnTheSecondExitPage) {
  PromoHub h;
  ListReady(h, 4);  // g5 fails
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 5}));
  ASSERT_TRUE(h.Settle());
  JMoreGameList& list = h.list();
  // noOfMoreGames counts one entry more than there are games: 5 games give 6 here, and in the
  // tests below 30 give 31 and 0 give 1. _UnInstalledList holds the games alone.
  EXPECT_EQ(list.noOfMoreGames, 6);
  ASSERT_EQ(list._UnInstalledList.size(), 5u);
  EXPECT_TRUE(list.isMoreGameReady);
  // The failed game keeps its index with a null sprite, and the list counts as ready all the same.
  EXPECT_EQ(list.moreGameSprite[4], nullptr);

  host.ShowExitPage2();
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(h.Shown(list.exitPics[static_cast<std::size_t>(i)]), Img("g" + n + "L.jpg"));
    // The button and the picture above it must open the same game; taking the addresses after each
    // tap tests them separately.
    ASSERT_TRUE(h.Tap("downloadBtn" + n));
    EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g" + n)});
    ASSERT_TRUE(h.Tap("exitPic" + n));
    EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g" + n)});
  }
  // The more-games page: one icon per game with a picture.
  host.ShowMoreGame();
  std::size_t icons = 0;
  // Shown gives an empty string for an icon with nothing on show, so the unused slots are not
  // counted.
  for (RawImage* icon : list.moreGameIcons)
    if (!h.Shown(icon).empty()) ++icons;
  EXPECT_EQ(icons, 4u);
  ASSERT_TRUE(h.Tap("moreGameIcon3"));
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g3")});
}

TEST(PromoPicturesTest, AFailedListPictureLeavesItsGameOutEverywhere) {
  PromoHub h;
  ListReady(h, 5);
  // Replaces the answer ListReady has just scripted for g2, so this line has to come after it.
  h.pictures.Script(Img("g2L.jpg"), FakePictures::Failed());
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 5}));
  ASSERT_TRUE(h.Settle());
  JMoreGameList& list = h.list();
  host.ShowExitPage2();
  // By index: the second cell stays empty, with no download control.
  EXPECT_EQ(h.Shown(list.exitPics[1]), "");
  EXPECT_FALSE(h.Up("downloadBtn2"));
  EXPECT_EQ(h.Shown(list.exitPics[2]), Img("g3L.jpg"));
  host.ShowMoreGame();
  // The icons close up: g1, g3, g4, g5 in four slots, each opening its own game.
  std::vector<std::string> opened;
  for (int slot = 1; slot <= 4; ++slot) {
    ASSERT_TRUE(h.Tap("moreGameIcon" + std::to_string(slot))) << slot;
    // Collects every address a tap opens, so a slot that opened two games would show up as an
    // extra entry.
    for (const auto& u : h.TakeUrls()) opened.push_back(u);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{Store("g1"), Store("g3"), Store("g4"), Store("g5")}));
  EXPECT_FALSE(h.Up("moreGameIcon5"));
}

TEST(PromoPicturesTest, ListPicturesComeOneAfterTheOtherAfterTwoSeconds) {
  PromoHub h;
  for (int i = 1; i <= 3; ++i)
    h.pictures.Script(Img("g" + std::to_string(i) + "L.jpg"), FakePictures::Ready(256, 256, 1.0));
  h.Build(PromoRecord({.listGames = 3}));
  std::vector<double> startedAt;
  // The condition below also does the recording: it notes the clock when a new fetch turns up, and
  // `seen` lives outside it so that each fetch is dated once. Only list pictures have names
  // starting with g, which leaves out the feature, exit and big-ad fetches. The expected starts
  // are about 2, 3 and 4 s.
  std::size_t seen = 0;
  h.game.RunUntil(
      [&] {
        const auto& f = h.pictures.fetched();
        for (; seen < f.size(); ++seen)
          if (f[seen].url.find("/g") != std::string::npos)
            startedAt.push_back(h.game.rt().clock().time);
        return h.list().settled();
      },
      30);
  // Has to stop the test on a wrong count, since the lines below index up to startedAt[2].
  ASSERT_EQ(startedAt.size(), 3u);
  EXPECT_NEAR(startedAt[0], 2.0, 0.1);
  // Each waits for the one before it, a second each.
  EXPECT_NEAR(startedAt[1] - startedAt[0], 1.0, 0.05);
  EXPECT_NEAR(startedAt[2] - startedAt[1], 1.0, 0.05);
}

TEST(PromoPicturesTest, APictureThatNeverEndsFailsAtItsLimitAndTheRestGoOn) {
  PromoHub h;
  ListReady(h, 3);
  h.pictures.Script(Img("g1L.jpg"), FakePictures::Pending());
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 3}));
  // The pages do not wait: the overlay is free and nothing blocks a frame.
  host.ShowExitPage();
  EXPECT_FALSE(host.overlayUp());
  ASSERT_TRUE(h.Settle());
  // Given up at twice its limit and the margin, after the list's first 2 s.
  const double givenUp = 2 + 2 * promo::kPictureLimits.totalSeconds + promo::kGraceSeconds;
  // The lower bound shows that g1 was not dropped early. The upper one leaves half a second for g2
  // and g3, which load only after g1 is given up.
  EXPECT_GE(h.game.rt().clock().unscaledTime, givenUp - 0.05);
  EXPECT_LE(h.game.rt().clock().unscaledTime, givenUp + 0.5);
  JMoreGameList& list = h.list();
  EXPECT_EQ(list.moreGameSprite[0], nullptr);
  // The third game has its picture, so the chain went on past the failure instead of ending there.
  EXPECT_NE(list.moreGameSprite[2], nullptr);
  EXPECT_FALSE(h.small().canShow) << "the first game failed: no small promo";
  // Starts false, so the check fails as well when no outcome was traced for g1.
  bool tracedFailed = false;
  for (const auto& e : h.Of("picture"))
    if (e["url"] == Img("g1L.jpg")) tracedFailed = !e["ok"].get<bool>();
  EXPECT_TRUE(tracedFailed);
}

TEST(PromoPicturesTest, AnExitPictureLaterThanTheListStillReachesItsPage) {
  PromoHub h;
  h.pictures.Script(Img("towtruckexitpic.jpg"), FakePictures::Ready(480, 300, 8.0));
  h.Build(PromoRecord({.listGames = 1}));
  // Stops as soon as the flag is set, when the sprite has no texture yet: the flag and the filling
  // of the page are separate steps. The list's one picture is unscripted and fails long before the
  // exit picture's 8 s are over.
  h.game.RunUntil([&] { return h.list().isExitPicReady; }, 10);
  ASSERT_TRUE(h.list().isExitPicReady);
  EXPECT_EQ(h.list().exitSprite->texture, "");
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.list().exitSprite->texture, Img("towtruckexitpic.jpg"));
}

TEST(PromoPicturesTest, AListPastTheLimitShowsItsFirstGamesOnly) {
  PromoHub h;
  ListReady(h, 30);
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 30}));
  ASSERT_TRUE(h.Settle());
  JMoreGameList& list = h.list();
  // The count still tells the full length of the record's list; only the games kept, fetched and
  // shown are cut, here to 24.
  EXPECT_EQ(list.noOfMoreGames, 31);
  EXPECT_EQ(list._UnInstalledList.size(), JMoreGameList::kMaxGames);
  const auto urls = h.pictures.urls();
  EXPECT_EQ(Count(urls, Img("g24L.jpg")), 1u);
  EXPECT_EQ(Count(urls, Img("g25L.jpg")), 0u);
  host.ShowMoreGame();
  EXPECT_TRUE(h.Up("moreGameIcon24"));
  EXPECT_FALSE(h.Up("moreGameIcon25"));
}

TEST(PromoPicturesTest, OneEntryOnTheListShowsNoGame) {
  PromoHub h;
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 0}));
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.list().noOfMoreGames, 1);
  EXPECT_FALSE(h.list().isMoreGameReady);
  host.ShowMoreGame();
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{testing::kDeveloperPage});
}

TEST(PromoPicturesTest, TheSmallPromoRedrawsOnEveryHideButNeverOntoAFailedPicture) {
  PromoHub h;
  ListReady(h, 3);
  h.pictures.Script(Img("g2L.jpg"), FakePictures::Failed());
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 3}));
  ASSERT_TRUE(h.Settle());
  SmallAd2017& small = h.small();
  ASSERT_TRUE(small.canShow);
  // Three, although g2 failed: the draw runs over all games, so it can land on one without a
  // picture.
  EXPECT_EQ(small.currentMoreGameCount, 3);
  EXPECT_EQ(small.adPic->texture, Img("g1L.jpg"));
  Button* button = small.adPic->GetComponent<Button>();

  // Find seeds whose next draw is the failed game (1) and one that is g3 (2).
  auto seedDrawing = [](int wanted) {
    // Range(0, 3) stands for the redraw's own draw over three games, index 1 being g2 and 2 being
    // g3. The search itself uses up a draw, so the seed found must be set again right before
    // HideAll, with no other draw between. 0 means that no seed was found.
    for (std::uint64_t s = 1; s < 1000; ++s) {
      random::Seed(s);
      if (random::Range(0, 3) == wanted) return s;
    }
    return std::uint64_t{0};
  };
  const std::uint64_t toFailed = seedDrawing(1), toThird = seedDrawing(2);
  ASSERT_TRUE(toFailed && toThird);

  random::Seed(toFailed);
  host.HideAll();
  EXPECT_EQ(small.adPic->texture, Img("g1L.jpg")) << "kept, with its action";
  host.ShowCBannerAds();
  ASSERT_TRUE(h.Tap("adPic"));
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g1")});

  random::Seed(toThird);
  host.HideAll();
  EXPECT_EQ(small.adPic->texture, Img("g3L.jpg"));
  EXPECT_EQ(button->listenerCount(), 1u) << "the first action is replaced, not added to";
  host.ShowCBannerAds();
  ASSERT_TRUE(h.Tap("adPic"));
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g3")});

  // What is kept is the last good game, not the first: the failed draw now leaves g3 and its
  // single action in place.
  random::Seed(toFailed);
  host.HideAll();
  EXPECT_EQ(small.adPic->texture, Img("g3L.jpg"));
  EXPECT_EQ(button->listenerCount(), 1u);
}

TEST(PromoPicturesTest, TheBigPromosPictureNameCarriesItsPlayMode) {
  PromoHub h;
  h.pictures.Script(Img("tractorBigAdNight.jpg"), FakePictures::Ready());
  // The play mode is set through Build's second argument, in time for the first address:
  // "tractor", "BigAd" and "Night" make tractorBigAdNight.jpg.
  h.Build(PromoRecord(), [&] { JAdsHandler::instance->_bigAd2017->playMod = "Night"; });
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.big().bigAdPic->texture, Img("tractorBigAdNight.jpg"));
  EXPECT_EQ(Count(h.pictures.urls(), Img("tractor.jpg")), 0u);
}

}  // namespace
}  // namespace ps
