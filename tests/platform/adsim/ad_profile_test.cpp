/*
 * Checks how JSON text becomes an AdProfile, and that the caller gets a usable profile even when
 * the input is bad. ParseAdProfile takes the text and puts its complaint in the error string,
 * which is empty after a good read; LoadAdProfile takes a path and writes its complaint to the
 * log. The shipped profiles go through ReadFile and the parser instead of the loader, so that a
 * fault in one fails the test with its message.
 */
#include "platform/adsim/ad_profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/json_read.h"
#include "core/log.h"

namespace ps {
namespace {

TEST(AdProfile, ReadsEveryFieldAndKeepsTheDefaultsOfThoseNotNamed) {
  std::string error;
  const AdProfile p = ParseAdProfile(R"({
    "admob": {"rewardedVideo": {"fill": 0.25, "loadSeconds": 3, "videoSeconds": 4,
                                "reward": "afterClose", "close": false, "error": "Timeout"}},
    "video": {"enabled": false, "retrySeconds": 2}
  })",
                                     &error);
  // Stops here on an error, since a refused text gives only defaults and the checks below would
  // then say nothing about reading.
  ASSERT_EQ(error, "");
  EXPECT_EQ(p.admob.rewardedVideo.fill, 0.25f);
  EXPECT_EQ(p.admob.rewardedVideo.loadSeconds, 3);
  EXPECT_EQ(p.admob.rewardedVideo.videoSeconds, 4);
  // Two settings change form on the way in: the word "afterClose" becomes a true flag, and "close"
  // becomes reportsClose.
  EXPECT_TRUE(p.admob.rewardedVideo.rewardAfterClose);
  EXPECT_FALSE(p.admob.rewardedVideo.reportsClose);
  EXPECT_EQ(p.admob.rewardedVideo.error, "Timeout");
  EXPECT_EQ(p.admob.interstitial.fill, 1) << "not named: the default";
  EXPECT_TRUE(p.admob.enabled);
  EXPECT_FALSE(p.video.enabled);
  EXPECT_EQ(p.video.retrySeconds, 2);
}

// A file that cannot be used is not half used: every field falls back.
TEST(AdProfile, ABadFileGivesTheDefaultsAndSaysWhere) {
  // The error is compared whole, with the dotted path to the setting, so rewording a message in
  // the parser means changing it here too.
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"[1, 2", "not valid JSON"},
           Case{"[]", "expected an object"},
           Case{R"({"admob": {"interstitial": {"fill": 2}}})",
                "admob.interstitial.fill: expected a number from 0 to 1"},
           Case{R"({"admob": {"interstitial": {"fill": 0}, "banner": {"fil": 0}}})",
                "admob.banner.fil: not a known setting"},
           Case{R"({"video": {"rewardedVideo": {"reward": "later"}}})",
                "video.rewardedVideo.reward: expected \"beforeClose\" or \"afterClose\""},
           Case{R"({"video": {"enabled": "no"}})", "video.enabled: expected true or false"},
           Case{R"({"admob": {"rewardedVideo": {"loadSeconds": 1e9}}})",
                "admob.rewardedVideo.loadSeconds: expected a number from 0 to 600"},
       }) {
    SCOPED_TRACE(c.text);
    std::string error;
    const AdProfile p = ParseAdProfile(c.text, &error);
    EXPECT_EQ(error, c.error);
    // In the "fil" case the text gives the interstitial a valid fill of 0 beside the bad banner
    // key, so a 1 here shows that good values are dropped with the bad one.
    EXPECT_EQ(p.admob.interstitial.fill, 1);
    EXPECT_EQ(p.admob.banner.fill, 1);
  }
}

TEST(AdProfile, AMissingFileIsLoggedOnceAndTheDefaultsServe) {
  log::Capture logs;
  // Both loads must return working defaults, but only one may log; the log is checked after the
  // loop.
  for (int i = 0; i < 2; ++i) {
    const AdProfile p = LoadAdProfile("/nonexistent/profile.json");
    EXPECT_TRUE(p.video.enabled);
    EXPECT_EQ(p.video.rewardedVideo.fill, 1);
  }
  int lines = 0;
  // Counts the lines that name the path, each match adding 1, so other log output does not disturb
  // the result.
  for (const std::string& l : logs.lines()) lines += l.find("/nonexistent/profile.json") != l.npos;
  EXPECT_EQ(lines, 1);
}

// Each shipped profile reads cleanly and says what its name says.
TEST(AdProfile, TheShippedProfilesReadAsNamed) {
  const std::string dir = std::string(PARKSHIFT_SOURCE_DIR) + "/content/ads/";
  // Leaves out the AdMob banner, so the conditions below say nothing about its settings.
  auto formats = [](const AdProfile& p) {
    return std::vector<const AdFormatProfile*>{&p.admob.interstitial,  &p.admob.interstitialVideo,
                                               &p.admob.rewardedVideo, &p.video.display,
                                               &p.video.video,         &p.video.rewardedVideo};
  };
  struct Case {
    const char* file;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*holds)(const AdFormatProfile&);
  };
  for (const Case& c : {
           Case{"default.json",
                [](const AdFormatProfile& f) { return f.fill == 1 && f.loadSeconds <= 1; }},
           Case{"never_fills.json", [](const AdFormatProfile& f) { return f.fill == 0; }},
           Case{"slow.json", [](const AdFormatProfile& f) { return f.loadSeconds >= 10; }},
           Case{"half_fill.json", [](const AdFormatProfile& f) { return f.fill == 0.5f; }},
           Case{"no_close.json", [](const AdFormatProfile& f) { return !f.reportsClose; }},
       }) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto text = json_read::ReadFile(dir + c.file, &error);
    // Has to stop the test on a failed read, because the text is dereferenced next.
    ASSERT_TRUE(text) << error;
    const AdProfile p = ParseAdProfile(*text, &error);
    EXPECT_EQ(error, "");
    for (const AdFormatProfile* f : formats(p)) EXPECT_TRUE(c.holds(*f));
  }
  // Read apart from the table because its condition concerns just the two rewarded formats, while
  // the table's conditions must hold for all six.
  std::string error;
  const AdProfile after =
      ParseAdProfile(*json_read::ReadFile(dir + "reward_after_close.json", &error), &error);
  EXPECT_TRUE(after.admob.rewardedVideo.rewardAfterClose &&
              after.video.rewardedVideo.rewardAfterClose);
}

}  // namespace
}  // namespace ps
