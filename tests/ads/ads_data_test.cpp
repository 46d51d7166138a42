/*
 * Pins down how a settings record is split and read: '#' parts the fields, the first ':' ends a
 * field's name, '|' parts items and ';' parts versions, and items count by position, not by name.
 * Parse fills an AdsData and returns true when the running version is in the record's list. An
 * AdsData keeps its field texts from one Parse to the next, so the edge cases parse the example
 * first and a variation second, and check what changed as well as what stayed.
 */
#include "ads/ads_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"
#include "tests/ads/record_example.h"

namespace ps {
namespace {

using testing::ExampleRecord;
using testing::ExampleWith;

MoreGameDetail Game(std::string com, std::string app, std::string img, bool on) {
  MoreGameDetail d;
  d.comId = com;
  d.appId = app;
  d.url = "market://details?id=" + com;
  d.extraImageName = img;
  d.showAds = on;
  return d;
}

// Compares member by member, so a failure names the member that differs.
void ExpectDetail(const MoreGameDetail& got, const MoreGameDetail& want) {
  EXPECT_EQ(got.comId, want.comId);
  EXPECT_EQ(got.appId, want.appId);
  EXPECT_EQ(got.url, want.url);
  EXPECT_EQ(got.extraImageName, want.extraImageName);
  EXPECT_EQ(got.showAds, want.showAds);
}

TEST(AdsDataTest, ExampleRecordGivesEveryValue) {
  AdsData d;
  // The record lists 0.9 and 1.0; 2.0 matches neither, so the promotions keep their own switches.
  EXPECT_FALSE(d.Parse(ExampleRecord(), "2.0"));
  EXPECT_EQ(d.sno, 7);
  EXPECT_EQ(d.comId, "pkg.one");
  EXPECT_EQ(d.appId, "one");
  EXPECT_EQ(d.url, "market://details?id=pkg.one");
  // Must follow the order of Fields() and Names(): index 7 is levelCom with "ivr" and index 9 is
  // gameWin with "ad".
  const std::vector<std::string> pages = {"ad", "0",   "0", "0",  "0", "ON",
                                          "0",  "ivr", "c", "ad", "0", "0"};
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_EQ(*d.adsPages.Fields()[i], pages[i]) << AdsPages::Names()[i];
  EXPECT_EQ(d.adsPages.levelCom, "ivr");
  EXPECT_EQ(d.adsPages.gameWin, "ad");
  EXPECT_EQ(d.adsTiming.interstitial, 60);
  EXPECT_EQ(d.adsTiming.video, 45);
  ExpectDetail(d.exitGame, Game("pkg.two", "two", "b", true));
  ExpectDetail(d.featureGame, Game("pkg.three", "three", "c", true));
  ExpectDetail(d.bigAdGame, Game("pkg.four", "four", "d", true));
  ASSERT_EQ(d.moreGameList.size(), 2u);
  // The first list entry has a switch but names no game, so its ids and address stay empty.
  MoreGameDetail page;
  page.showAds = true;
  page.url = "";
  ExpectDetail(d.moreGameList[0], page);
  ExpectDetail(d.moreGameList[1], Game("pkg.five", "five", "e", true));
  EXPECT_TRUE(d.showRate);
  EXPECT_TRUE(d.showBanner);
  EXPECT_FALSE(d.showCBanner);
  EXPECT_TRUE(d.showRewardedVideo);
  EXPECT_TRUE(d.showNotification);
  EXPECT_TRUE(d.showShare);
  EXPECT_EQ(d.visitorDetail.whole, "none");
  EXPECT_EQ(d.visitorDetail.ipAddress, "");
  EXPECT_EQ(d.versionToDisable.ver, (std::vector<std::string>{"0.9", "1.0"}));
  EXPECT_EQ(d.strFull, ExampleRecord());
  EXPECT_EQ(d.strVersionBaseDisable, "0.9;1.0");
}

TEST(AdsDataTest, NamedVersionTurnsOffPromotionsAndVideosButNotBanners) {
  AdsData d;
  log::Capture log;
  // 1.0 is the second listed version, so this also shows that the search goes past the first
  // piece.
  EXPECT_TRUE(d.Parse(ExampleRecord(), "1.0"));
  EXPECT_EQ(log.Count("Has Same Version"), 1);
  EXPECT_FALSE(d.showRewardedVideo);
  EXPECT_FALSE(d.exitGame.showAds);
  EXPECT_FALSE(d.featureGame.showAds);
  EXPECT_FALSE(d.bigAdGame.showAds);
  EXPECT_FALSE(d.moreGameList[0].showAds);
  EXPECT_TRUE(d.moreGameList[1].showAds);  // the listed game keeps its own switch
  EXPECT_TRUE(d.showBanner);
  EXPECT_FALSE(d.showCBanner);
  EXPECT_TRUE(d.showNotification);
  // Exact text only: no prefix, no trimming.
  EXPECT_FALSE(AdsData().Parse(ExampleRecord(), "1"));
  EXPECT_FALSE(AdsData().Parse(ExampleRecord(), "1.0 "));
}

// One record and the checks on what it leaves behind. The check is a function because the cases
// look at different members.
struct Case {
  const char* name;
  std::string record;
  std::function<void(const AdsData&)> check;
};

// Each record is parsed over the example's values, as a second Initialize would.
TEST(AdsDataTest, EdgeCasesOverTheExample) {
  const Case cases[] = {
      {"timing not a number and empty gives 30 and 30",
       ExampleWith(5, "adstiming:interstitial:soon|video:"),
       [](const AdsData& d) {
         // "soon" is no number and the second item is empty; both become 30 instead of keeping the
         // example's 60 and 45.
         EXPECT_EQ(d.adsTiming.interstitial, 30);
         EXPECT_EQ(d.adsTiming.video, 30);
       }},
      {"a single timing leaves video as it was", ExampleWith(5, "adstiming:interstitial:90"),
       [](const AdsData& d) {
         // With one item there is nothing at the second position to read, so the example's 45
         // stays.
         EXPECT_EQ(d.adsTiming.interstitial, 90);
         EXPECT_EQ(d.adsTiming.video, 45);
       }},
      {"timings past the second are ignored", ExampleWith(5, "a:1|b:2|c:x"),
       [](const AdsData& d) {
         // The item names play no part: the first item is the interstitial time and the second the
         // video time.
         EXPECT_EQ(d.adsTiming.interstitial, 1);
         EXPECT_EQ(d.adsTiming.video, 2);
       }},
      {"banner with a trailing blank is off", ExampleWith(11, "banner:Yes "),
       [](const AdsData& d) { EXPECT_FALSE(d.showBanner); }},
      {"banner in capitals is off", ExampleWith(11, "banner:YES"),
       [](const AdsData& d) { EXPECT_FALSE(d.showBanner); }},
      {"true and 1 are off", ExampleWith(13, "rewardedvideo:true"),
       [](const AdsData& d) { EXPECT_FALSE(d.showRewardedVideo); }},
      {"a field without ':' is all value", ExampleWith(11, "yes"),
       [](const AdsData& d) { EXPECT_TRUE(d.showBanner); }},
      {"a store address keeps its own ':'", ExampleWith(3, "url:market://details?id=pkg.two"),
       [](const AdsData& d) { EXPECT_EQ(d.url, "market://details?id=pkg.two"); }},
      {"a trailing line feed stays in the last version piece", ExampleRecord() + "\n",
       [](const AdsData& d) {
         // The line feed becomes part of the text, and since versions match exactly, a running
         // version of 1.0 would not match this piece.
         EXPECT_EQ(d.versionToDisable.ver.back(), "1.0\n");
         EXPECT_TRUE(d.showRewardedVideo);
       }},
      {"a short record parses the texts it left in place",
       "sno:8#comId:x#appId:y#url:z#adspages:menu:c",
       [](const AdsData& d) {
         // Fields 0 to 4 are replaced, while the later texts are still the example's and are read
         // again. The pages value has one item, so menu changes and levelCom does not.
         EXPECT_EQ(d.sno, 8);
         EXPECT_EQ(d.comId, "x");
         EXPECT_EQ(d.adsPages.menu, "c");
         EXPECT_EQ(d.adsPages.levelCom, "ivr");
         EXPECT_EQ(d.adsTiming.interstitial, 60);
         EXPECT_TRUE(d.showBanner);
         EXPECT_TRUE(d.exitGame.showAds);
         ASSERT_EQ(d.moreGameList.size(), 2u);
         // The version list is appended to again, never emptied.
         EXPECT_EQ(d.versionToDisable.ver, (std::vector<std::string>{"0.9", "1.0", "0.9", "1.0"}));
       }},
      {"fields after position 18 are ignored", ExampleRecord() + "#banner:No#x",
       [](const AdsData& d) {
         // The version list sits at position 18, the last one read, so the second banner field
         // cannot override the one at position 11.
         EXPECT_TRUE(d.showBanner);
         EXPECT_EQ(d.versionToDisable.ver.back(), "1.0");
       }},
      {"a promotion with fewer items starts fresh", ExampleWith(6, "exitgame:comId:pkg.six"),
       [](const AdsData& d) {
         ExpectDetail(d.exitGame, [] {
           // The example's appId, address and switch are gone: a promotion is rebuilt, not merged
           // the way the pages are.
           MoreGameDetail g;
           g.comId = "pkg.six";
           return g;
         }());
       }},
      {"promotion items past the switch are ignored",
       ExampleWith(8, "bigadgame:a:p|b:q|c:r|d:s|e:yes|f:No"),
       [](const AdsData& d) {
         // Items go to comId, appId, url, extraImageName and showAds in that order. The fifth,
         // yes, turns the switch on; the sixth, No, has no member to go to.
         EXPECT_EQ(d.bigAdGame.comId, "p");
         EXPECT_EQ(d.bigAdGame.extraImageName, "s");
         EXPECT_TRUE(d.bigAdGame.showAds);
       }},
      {"an empty more-games value is one blank entry", ExampleWith(9, "moregames:"),
       [](const AdsData& d) {
         // Splitting an empty text still gives one empty piece, and that piece becomes an entry.
         // The example's two entries are replaced, not added to.
         ASSERT_EQ(d.moreGameList.size(), 1u);
         EXPECT_FALSE(d.moreGameList[0].showAds);
         EXPECT_EQ(d.moreGameList[0].comId, "");
       }},
      {"pages past other are ignored, missing ones kept", ExampleWith(4, "adspages:a:u|b:mv|c:ui"),
       [](const AdsData& d) {
         // Three items fill the first three pages; loading, the sixth, keeps ON from the example.
         EXPECT_EQ(d.adsPages.menu, "u");
         EXPECT_EQ(d.adsPages.settings, "mv");
         EXPECT_EQ(d.adsPages.levelSel, "ui");
         EXPECT_EQ(d.adsPages.loading, "ON");
         EXPECT_EQ(d.adsPages.other, "0");
       }},
      {"a thirteenth page item is ignored",
       ExampleWith(4, "adspages:1:a|2:b|3:c|4:d|5:e|6:f|7:g|8:h|9:i|10:j|11:k|12:l|13:m"),
       [](const AdsData& d) {
         EXPECT_EQ(d.adsPages.menu, "a");
         EXPECT_EQ(d.adsPages.other, "l");
       }},
      {"visitor details come from the whole record's ';' pieces",
       ExampleWith(16, "visitordetail:a;b;c;d;e;f"),
       [](const AdsData& d) {
         // The whole value comes from the field, the rest from cutting the full record at ';'. So
         // the last piece does not stop at '#': it runs from f through the next fields to the ';'
         // between 0.9 and 1.0.
         EXPECT_EQ(d.visitorDetail.whole, "a;b;c;d;e;f");
         EXPECT_EQ(d.visitorDetail.ipAddress, "c");
         EXPECT_EQ(d.visitorDetail.countryCode, "d");
         EXPECT_EQ(d.visitorDetail.country, "e");
         EXPECT_EQ(d.visitorDetail.city, "f#inappdetail:#versionbasedisable:0.9");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new AdsData for each case, because field texts and the version list carry over between
    // parses.
    AdsData d;
    d.Parse(ExampleRecord(), "2.0");
    d.Parse(c.record, "2.0");
    c.check(d);
  }
}

// On the first parse the texts a record lacks are empty, so they parse as off.
TEST(AdsDataTest, NoHashAtAllIsFieldZeroAlone) {
  AdsData d;
  // Set by hand to show what an empty text touches. It counts as one empty item, so the first page
  // becomes empty and the first timing 30, while values at later positions stay.
  d.adsPages.levelCom = "kept";
  d.adsTiming.video = 45;
  d.Parse("sno:5", "2.0");
  EXPECT_EQ(d.sno, 5);
  EXPECT_FALSE(d.showRate || d.showBanner || d.showCBanner || d.showRewardedVideo ||
               d.showNotification || d.showShare);
  EXPECT_EQ(d.adsTiming.interstitial, 30);
  EXPECT_EQ(d.adsTiming.video, 45);
  EXPECT_EQ(d.adsPages.menu, "");
  EXPECT_EQ(d.adsPages.levelCom, "kept");
  ASSERT_EQ(d.moreGameList.size(), 1u);
  EXPECT_EQ(d.moreGameList[0].appId, "");
  EXPECT_FALSE(d.moreGameList[0].showAds);
}

// The number is what follows the first ':', so "a:b:3" leaves "b:3", which does not parse. One
// sign is allowed, blanks and trailing characters are not, and 2147483648, one past the largest
// 32-bit int, gives 0 instead of wrapping.
TEST(AdsDataTest, SerialNumbersAreWholeIntegersOrZero) {
  const std::pair<const char*, int> cases[] = {
      {"sno:7", 7},          {"sno:-3", -3},
      {"sno:+4", 4},         {"7", 7},
      {"sno:7x", 0},         {"sno: 7", 0},
      {"sno:", 0},           {"sno:+", 0},
      {"sno:+-1", 0},        {"sno:2147483647", 2147483647},
      {"sno:2147483648", 0}, {"sno:1.5", 0},
      {"a:b:3", 0},
  };
  for (const auto& [field, want] : cases) {
    AdsData d;
    // Starts at 99 so that a 0 afterwards proves the failed read wrote the member.
    d.sno = 99;
    d.Parse(field, "1.0");
    EXPECT_EQ(d.sno, want) << field;
  }
}

// Of these switches showRate alone starts on. The values differ from those of a parsed empty
// record, which turns showRate off and sets the interstitial time to 30, not 120.
TEST(AdsDataTest, StartingValuesBeforeAnyRecord) {
  const AdsData d;
  EXPECT_TRUE(d.showRate);
  EXPECT_FALSE(d.showBanner || d.showCBanner || d.showRewardedVideo || d.showNotification ||
               d.showShare);
  EXPECT_EQ(d.adsTiming.interstitial, 120);
  EXPECT_EQ(d.adsTiming.video, 30);
  for (const std::string* page : d.adsPages.Fields()) EXPECT_EQ(*page, "");
  EXPECT_TRUE(d.moreGameList.empty());
}

TEST(AdsDataTest, EmptyOrGarbledRecordsNeverFail) {
  // The explicit length of 4 keeps the leading NUL byte in the text; without it the string would
  // end there and be empty.
  const std::string garbled[] = {"",
                                 "#",
                                 "######################",
                                 "::::|||!!!;;;",
                                 std::string("\0\xff#\x80", 4),
                                 "sno:1#" + std::string(5000, '|')};
  for (const std::string& r : garbled) {
    AdsData d;
    d.Parse(r, "");
    EXPECT_FALSE(d.showBanner);
    // The more-games text is absent or empty in all of these, which gives the single blank entry.
    EXPECT_EQ(d.moreGameList.size(), 1u);
    EXPECT_EQ(d.adsTiming.interstitial, 30);
  }
  // An empty version piece matches only an empty version text.
  AdsData d;
  EXPECT_TRUE(d.Parse("", ""));
}

}  // namespace
}  // namespace ps
