/*
 * Checks how the built-in settings are read from JSON and what remains when that goes wrong.
 * LoadBuiltInSettings takes a wanted path and a fallback: a usable first file is taken whole, an
 * unusable one is logged and the fallback read, and if neither works the settings are empty.
 * ReadBuiltInSettings takes a text and a name for the log; there a bad key costs that setting
 * alone. A log::Capture counts the lines, since the number of messages is part of what is checked.
 */
#include "ads/built_in_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "tests/app/temp_dir.h"

namespace ps {
namespace {

using app::testing::TempDir;

const std::string kPackaged = std::string(PARKSHIFT_SOURCE_DIR) + "/content/settings.json";

// An empty text fails, though all_of alone would accept it. Characters are passed as unsigned char
// because the ctype functions must not get a negative char value.
bool Each(const std::string& s, int (*is)(int)) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [is](unsigned char c) { return is(c) != 0; });
}

// An ad unit: publisher id, the separator, 10 digits, 38 characters in all.
void ExpectAdUnit(const std::string& id, char sep) {
  SCOPED_TRACE(id);
  // Stops here on a wrong length, because id[27] and substr(28) rely on it. The prefix has 11
  // characters and the publisher id 16, which puts the separator at 27; the 10 digits from 28 end
  // at 38.
  ASSERT_EQ(id.size(), 38u);
  EXPECT_TRUE(id.starts_with("ca-app-pub-"));
  EXPECT_EQ(id[27], sep);
  EXPECT_TRUE(Each(id.substr(28), isdigit));
}

TEST(BuiltInSettingsTest, PackagedFileGivesEverySettingInItsForm) {
  log::Capture log;
  const BuiltInSettings s = LoadBuiltInSettings(kPackaged, kPackaged);
  // No line means that no key is missing, unknown or of the wrong type. The message, and with it
  // front(), is evaluated when the check fails, so the list has a line by then.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // The configuration and the pictures come from the local studio server.
  EXPECT_EQ(s.xmlUrlAndroid, "http://127.0.0.1:47810/config");
  EXPECT_EQ(s.imagePathUrl, "http://127.0.0.1:47810/images/");
  EXPECT_EQ(s.appId.size(), 15u);
  EXPECT_TRUE(Each(s.appId, islower));
  EXPECT_EQ(s.videoAdsAndroidId.size(), 7u);
  EXPECT_TRUE(Each(s.videoAdsAndroidId, isdigit));
  ExpectAdUnit(s.googleAndroidAppId, '~');
  for (const std::string* unit : {&s.googleAndroidInterestitialId, &s.googleAndroidvideoId,
                                  &s.googleAndroidRewardedVideoId, &s.googleAndroidBannerId})
    ExpectAdUnit(*unit, '/');
  EXPECT_EQ(s.applovinID.size(), 86u);
  EXPECT_EQ(s.googleLeaderBoardAndroidID.size(), 18u);
  for (const std::string& a : s.googleAchievementIDs) EXPECT_EQ(a.size(), 18u) << a;
  for (const std::string* web : {&s.termsOfUseUrl, &s.privacyPolicyUrl, &s.moreGameUrlAndroid,
                                 &s.youTubeSubUrl, &s.facebookPage, &s.moreGameUrlIOS})
    EXPECT_TRUE(web->starts_with("https://")) << *web;
  for (const std::string* ios :
       {&s.videoAdsIOSId, &s.iOSLeaderBoardAndroidID, &s.googleIOSAppId, &s.googleIOSBannerId,
        &s.googleIOSInterestitialId, &s.googleIOSRewardedVideoId, &s.googleIOSInterestitialVideoId,
        &s.iOSAchievementIDs[4]})
    EXPECT_FALSE(ios->empty());
}

TEST(BuiltInSettingsTest, BadKeysAreLoggedOnceAndLeftEmpty) {
  log::Capture log;
  // Holds a number where a text belongs, an unknown key, and a list of two where five are needed.
  // The short list is dropped whole, so "a" is not kept either.
  SettingsRead r = ReadBuiltInSettings(
      R"({"appId": 7, "xmlUrlAndroid": "http://x/", "xmlUrlAndriod": "typo",
          "googleAchievementIDs": ["a", "b"], "iOSAchievementIDs": ["1","2","3","4","5"]})",
      "s.json");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.settings.xmlUrlAndroid, "http://x/");
  EXPECT_EQ(r.settings.appId, "");
  EXPECT_EQ(r.settings.googleAchievementIDs[0], "");
  EXPECT_EQ(r.settings.iOSAchievementIDs[4], "5");
  EXPECT_TRUE(log.Contains("s.json: appId: expected a text; left empty"));
  EXPECT_TRUE(log.Contains("s.json: xmlUrlAndriod: not a setting; ignored"));
  EXPECT_TRUE(log.Contains("s.json: googleAchievementIDs: expected a list of 5 texts"));
  EXPECT_TRUE(log.Contains("s.json: (missing): termsOfUseUrl, privacyPolicyUrl,"));
  // One line each for appId, the unknown key and the short list, and one for all missing keys
  // together.
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST(BuiltInSettingsTest, ABadFileFallsBackWithOneLogLine) {
  TempDir dir;
  // Each file fails at a different stage. The deep one nests 40 lists against a limit of 16; the
  // big one is 2 << 20 = 2097152 blanks and is reported for its size, not its content.
  const struct {
    const char* name;
    std::string path;
    const char* why;
  } cases[] = {
      {"missing", dir.Path("none.json"), "cannot be read"},
      {"not JSON", dir.Write("bad.json", "{\"appId\": "), "not valid JSON"},
      {"not an object", dir.Write("list.json", "[\"appId\"]"), "expected an object"},
      {"too deep", dir.Write("deep.json", std::string(40, '[') + std::string(40, ']')),
       "nested deeper than 16"},
      {"too large", dir.Write("big.json", std::string(2 << 20, ' ')), "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture log;
    const BuiltInSettings s = LoadBuiltInSettings(c.path, kPackaged);
    // Loading the packaged file logs nothing, so this second load does not disturb the count
    // below.
    EXPECT_EQ(s, LoadBuiltInSettings(kPackaged, kPackaged));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].find(c.path + ": " + c.why) != std::string::npos) << log.lines()[0];
  }
}

TEST(BuiltInSettingsTest, NothingUsableLeavesEverySettingEmpty) {
  TempDir dir;
  log::Capture log;
  const std::string bad = dir.Write("bad.json", "not json");
  // The bad file is both first choice and fallback, yet it is logged once.
  EXPECT_EQ(LoadBuiltInSettings(bad, bad), BuiltInSettings{});
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(LoadBuiltInSettings(bad, dir.Path("none.json")), BuiltInSettings{});
}

TEST(BuiltInSettingsTest, AGoodFileReplacesThePackagedOne) {
  TempDir dir;
  log::Capture log;
  const std::string mine = dir.Write(
      "mine.json", R"({"xmlUrlAndroid": "http://127.0.0.1:9/config", "appId": "abcdefghijklmno"})");
  const BuiltInSettings s = LoadBuiltInSettings(mine, kPackaged);
  EXPECT_EQ(s.xmlUrlAndroid, "http://127.0.0.1:9/config");
  EXPECT_EQ(s.appId, "abcdefghijklmno");
  // Replaced, not merged: what the file leaves out is empty.
  EXPECT_EQ(s.imagePathUrl, "");
  EXPECT_EQ(log.lines().size(), 1u);  // its missing keys
}

}  // namespace
}  // namespace ps
