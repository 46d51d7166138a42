/*
 * Checks the adconfig tool from its arguments to its exit code, its JSON and its warnings. Most
 * tests call Run in the same process through RunOn, with string streams in place of the standard
 * ones, and feed it the example record or a variant of it. The preview test follows the page ads
 * over a few given seconds. The last test starts the built binary through the shell, to see what
 * really reaches each output stream.
 */
#include "tools/adconfig/adconfig.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/ads/record_example.h"
#include "tests/app/temp_dir.h"
#include "tools/adconfig/config_lint.h"

namespace ps::adconfig {
namespace {

using app::testing::TempDir;
using testing::ExampleRecord;
using testing::ExampleWith;

// What one run left behind, with the two streams kept apart so that a test can tell the printed
// JSON from the warnings.
struct Result {
  int code;
  std::string out, err;
};

// `input` plays the part of standard input, which the tool reads when the record's path is "-".
Result RunOn(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = Run(args, in, out, err);
  return {code, out.str(), err.str()};
}

// The JSON expected for the example record. `versionNamed` says whether the app version is one of
// those in versionToDisable. If so, IsAdsdisable is true and these go off: the three single
// promotions, the first entry of the game list and the rewarded video. The page codes, the banner,
// the notifications and the pkg.five entry stay the same either way.
nlohmann::json Example(bool versionNamed) {
  const bool on = !versionNamed;
  auto game = [](const char* com, const char* app, const char* img, bool show) {
    return nlohmann::json{{"comId", com},
                          {"appId", app},
                          {"url", std::string("market://details?id=") + com},
                          {"extraImageName", img},
                          {"showAds", show}};
  };
  // The JSON library makes an object of a list whose members are all pairs led by a string. The
  // two version strings are not pairs, so they stay an array.
  return {
      {"sno", 7},
      {"comId", "pkg.one"},
      {"appId", "one"},
      {"url", "market://details?id=pkg.one"},
      {"adsPages",
       {{"menu", "ad"},
        {"settings", "0"},
        {"levelSel", "0"},
        {"upgrade", "0"},
        {"store", "0"},
        {"loading", "ON"},
        {"modeSel", "0"},
        {"levelCom", "ivr"},
        {"levelFail", "c"},
        {"gameWin", "ad"},
        {"paused", "0"},
        {"other", "0"}}},
      {"adsTiming", {{"interstitial", 60}, {"video", 45}}},
      {"exitGame", game("pkg.two", "two", "b", on)},
      {"featureGame", game("pkg.three", "three", "c", on)},
      {"bigAdGame", game("pkg.four", "four", "d", on)},
      {"moreGameList",
       {{{"comId", ""}, {"appId", ""}, {"url", ""}, {"extraImageName", ""}, {"showAds", on}},
        game("pkg.five", "five", "e", true)}},
      {"showRate", true},
      {"showBanner", true},
      {"showCBanner", false},
      {"showRewardedVideo", on},
      {"showNotification", true},
      {"showShare", true},
      {"visitorDetail",
       {{"ipAddress", ""}, {"countryCode", ""}, {"country", ""}, {"city", ""}, {"whole", "none"}}},
      {"versionToDisable", {{"ver", {"0.9", "1.0"}}}},
      {"IsAdsdisable", versionNamed},
  };
}

TEST(AdconfigTest, PrintsTheExampleAsTheGameParsesIt) {
  TempDir dir;
  const std::string path = dir.Write("example.txt", ExampleRecord());
  // Version 2.0 is neither 0.9 nor 1.0, so the version rule does not apply and the promotions stay
  // on.
  Result r = RunOn({path, "--app-version", "2.0"});
  EXPECT_EQ(r.code, kClean) << r.err;
  EXPECT_EQ(r.err, "");
  // Compared as parsed values, so key order and spacing in the output do not matter.
  EXPECT_EQ(nlohmann::json::parse(r.out), Example(false));

  // Version 1.0 is on the record's list. This run also takes the flag in its "=" form, ahead of
  // the path, and the record from standard input.
  r = RunOn({"--app-version=1.0", "-"}, ExampleRecord());
  EXPECT_EQ(r.code, kClean) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out), Example(true));
}

TEST(AdconfigTest, EachWarningNamesWhatTheGameWillDo) {
  // Each row pairs a record with the start of the warning it must raise. Fields are counted from
  // 0, so 18 is versionbasedisable, the last of 19. That is why a line feed after the whole record
  // ends up in the last version, which becomes "1.0\n" and equals no app version.
  const struct {
    const char* name;
    std::string record;
    const char* warning;
  } cases[] = {
      {"unknown page code",
       ExampleWith(4,
                   "adspages:menu:ads|b:0|c:0|d:0|e:0|f:OFF|g:0|h:0|i:0|"
                   "j:0|k:0|l:0"),
       "adspages: menu: code \"ads\" names no ad; the page shows nothing"},
      {"empty page code",
       ExampleWith(4, "adspages:menu:|b:0|c:0|d:0|e:0|f:x|g:0|h:0|i:0|j:0|k:0|l:0"),
       "adspages: menu: code \"\" names no ad"},
      {"pages left out", ExampleWith(4, "adspages:menu:ad"),
       "adspages: settings: not given; the page shows no ad"},
      {"switch in capitals", ExampleWith(11, "banner:YES"),
       "banner: \"YES\" reads as off; only \"Yes\" or \"yes\" is on"},
      {"switch as true", ExampleWith(13, "rewardedvideo:true"),
       "rewardedvideo: \"true\" reads as off"},
      {"switch with a trailing blank", ExampleWith(14, "notification:Yes "),
       "notification: \"Yes \" reads as off"},
      {"promotion switch",
       ExampleWith(6, "exitgame:comId:a|appId:b|url:c|extraImageName:d|showAds:YES"),
       "exitgame: showAds: \"YES\" reads as off"},
      {"line end inside a value", ExampleWith(2, "appId:one\r\n"),
       "appId: carriage return or line feed inside the value \"one\\r\\n\""},
      {"trailing line feed", ExampleRecord() + "\n",
       "versionbasedisable: version \"1.0\\n\" holds a blank or line end and can never match"},
      {"blank in a version", ExampleWith(18, "versionbasedisable:0.9; 1.0"),
       "versionbasedisable: version \" 1.0\" holds a blank"},
      {"empty version piece", ExampleWith(18, "versionbasedisable:0.9;"),
       "versionbasedisable: an empty version piece; it matches no version"},
      {"listed game without an id",
       ExampleWith(
           9, "moregames:showAds:Yes!comId:pkg.five|appId:|url:u|extraImageName:e|showAds:Yes"),
       "moregames: entry 1: promotion without appId"},
      {"promotion on without ids", ExampleWith(8, "bigadgame:comId:|appId:|url:|x:|showAds:yes"),
       "bigadgame: promotion without comId and appId"},
      {"short record", "sno:1#comId:a",
       "record: 2 fields of 19; from appId on every value is empty or off"},
      {"extra fields", ExampleRecord() + "#more",
       "record: 20 fields; those after versionbasedisable"},
      {"timing not a number", ExampleWith(5, "adstiming:interstitial:1m|video:45"),
       "adstiming: interstitial: \"1m\" is not a whole number; the game waits 30 s"},
      {"serial not a number", ExampleWith(0, "sno:seven"), "sno: \"seven\" is not a whole number"},
  };
  for (const auto& c : cases) {
    // All rows share the checks below, so the name is what tells a failing row from the others.
    SCOPED_TRACE(c.name);
    const Result r = RunOn({"-"}, c.record);
    // Warnings have an exit code of their own, apart from both kClean and kUnreadable.
    EXPECT_EQ(r.code, kWarnings);
    // A search, not a comparison: the rest of the line and further warnings may follow, as when
    // one short record leaves out many values.
    EXPECT_NE(r.err.find(std::string("adconfig: warning: ") + c.warning), std::string::npos)
        << r.err;
    // The configuration is printed all the same.
    EXPECT_TRUE(nlohmann::json::parse(r.out).is_object());
  }
}

TEST(AdconfigTest, QuietWhereTheGameReadsWhatWasMeant) {
  const std::string clean[] = {
      ExampleRecord(),
      ExampleWith(11, "banner:No"),                                  // off, and plainly meant so
      ExampleWith(11, "banner:yes"),                                 // the other spelling of on
      ExampleWith(18, "versionbasedisable:"),                        // no version named
      ExampleWith(8, "bigadgame:comId:|appId:|url:|x:|showAds:No"),  // off: ids do not matter
  };
  // Calls Lint directly and wants an empty list, so one needless warning fails the record and is
  // printed with it.
  for (const std::string& record : clean) EXPECT_EQ(Lint(record), std::vector<std::string>{});
}

TEST(AdconfigTest, ShippedRecordsAreClean) {
  for (const char* file :
       {"/content/ads_default.txt", "/content/studio/config/parkshiftstudio.txt"}) {
    // Read from the source tree by full path, so the result does not depend on the folder the test
    // is started in.
    const Result r = RunOn({std::string(PARKSHIFT_SOURCE_DIR) + file});
    EXPECT_EQ(r.code, kClean) << file << "\n" << r.err;
  }
}

TEST(AdconfigTest, UnreadableInputIsExitTwo) {
  TempDir dir;
  // Covers input that cannot be read and arguments that make no sense; both end with the same
  // code. The oversized row holds 65537 bytes, one over the limit, and the check after the loop
  // holds exactly 65536. The preview rows give no list, a descending list and a negative time.
  const struct {
    std::vector<std::string> args;
    std::string input;
    const char* err;
  } cases[] = {
      {{dir.Path("none.txt")}, "", "none.txt: cannot be read"},
      {{dir.Path("")}, "", "cannot be read"},  // a folder
      {{"-"}, std::string(kMaxRecordBytes + 1, 'x'), "-: larger than the 65536 bytes"},
      {{}, "", "usage: adconfig"},
      {{"a", "b"}, "", "one record at a time"},
      {{"--app-version"}, "", "--app-version needs a value"},
      {{"--preview", "-"}, "", "--preview needs ascending seconds"},
      {{"--preview", "60,30", "-"}, "", "--preview needs ascending seconds"},
      {{"--preview", "-5", "-"}, "", "--preview needs ascending seconds"},
      {{"--preveiw", "-"}, "", "unknown flag '--preveiw'"},
  };
  for (const auto& c : cases) {
    const Result r = RunOn(c.args, c.input);
    EXPECT_EQ(r.code, kUnreadable) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // Nothing may be printed on failure, so whoever reads standard output never gets part of a
    // configuration.
    EXPECT_EQ(r.out, "");
  }
  // Exactly the cap is still a record.
  EXPECT_NE(RunOn({"-"}, std::string(kMaxRecordBytes, 'x')).code, kUnreadable);
}

TEST(AdconfigTest, BytesThatAreNotUtf8AreShownNotThrown) {
  const Result r = RunOn({"-"}, ExampleWith(1, "comId:\xff\xfe"));
  // The bytes FF and FE never occur in UTF-8. Each is replaced by its own U+FFFD, written EF BF
  // BD, so the two bytes come out as six.
  EXPECT_EQ(nlohmann::json::parse(r.out)["comId"], "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace ps::adconfig

namespace ps::adconfig {
namespace {

TEST(AdconfigPreviewTest, EachPageUnderItsIntervalAfterStart) {
  Result r = RunOn({"--preview", "30,61,120", "-"}, testing::ExampleRecord());
  // Stops here on failure, since parsing the output of a failed run would throw and hide the error
  // text.
  ASSERT_EQ(r.code, kClean) << r.err;
  const nlohmann::json p = nlohmann::json::parse(r.out)["preview"];
  // The example's interstitial interval is 60 s and counts from the start, so at 30 s there are 60
  // - 30 = 30 s left to wait.
  const nlohmann::json wait30 = {{"at", 30}, {"shows", "nothing"}, {"wait", 30}};
  // At 61 s the interval has passed. The ask at 30 s showed nothing and so did not start it again.
  const nlohmann::json shown61 = {{"at", 61},
                                  {"shows", "AdMob interstitial, else second network display"}};
  // The ad shown at 61 s starts the interval again: the next may come at 61 + 60 = 121 s, which is
  // 1 s after this ask.
  const nlohmann::json wait1 = {{"at", 120}, {"shows", "nothing"}, {"wait", 1}};
  EXPECT_EQ(p["menu"], nlohmann::json::array({wait30, shown61, wait1}));      // "ad"
  EXPECT_EQ(p["levelCom"], nlohmann::json::array({wait30, shown61, wait1}));  // "ivr" step 1
  // Index 1 is the ask at 61 s, the first one the interval lets through, so what is seen here
  // depends on the page's code alone.
  EXPECT_EQ(p["levelFail"][1]["shows"], "AdMob interstitial");                // "c"
  EXPECT_EQ(p["paused"][1]["shows"], "nothing");                              // "0"
  for (const auto& ask : p["loading"])                                        // "ON": no interval
    EXPECT_EQ(ask["shows"], "loading ad: AdMob interstitial, else second network display");
  // As many pages as adsPages has, so those without an ad are listed too.
  EXPECT_EQ(p.size(), 12u);

  // A build the version rule names shows no page ad at all.
  r = RunOn({"--preview", "500", "--app-version", "1.0", "-"}, testing::ExampleRecord());
  for (const auto& [page, asks] : nlohmann::json::parse(r.out)["preview"].items())
    EXPECT_EQ(asks[0]["shows"], "nothing") << page;
}

}  // namespace
}  // namespace ps::adconfig

namespace ps::adconfig {
namespace {

// The binary prints the JSON on standard output and only warnings on
// standard error: the parser's own log lines ("Has Same Version") stay out.
TEST(AdconfigBinaryTest, JsonOnStandardOutputOnlyWarningsOnStandardError) {
  TempDir dir;
  const std::string record = dir.Write("r.txt", testing::ExampleRecord());
  const std::string outPath = dir.Path("out.json");
  // The shell sends the two streams to separate files. Version 1.0 is one the record names, so the
  // run takes the path on which the parser logs its match.
  const std::string cmd = std::string(PARKSHIFT_BINARY_DIR) +
                          "/tools/adconfig/adconfig --app-version 1.0 " + record + " >" + outPath +
                          " 2>" + dir.Path("err.txt");
  const int status = std::system(cmd.c_str());
  // std::system gives a wait status, not an exit code; WEXITSTATUS means something only if the
  // process ended by itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kClean);
  std::ifstream in(outPath);
  // With false as the last argument, bad JSON gives a discarded value instead of an exception, and
  // the next check then fails. The whole file must be one JSON text, so a log line mixed into it
  // would fail here too.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["IsAdsdisable"], true);
  std::ifstream errFile(dir.Path("err.txt"));
  // The whole file is compared, so a single stray log line is enough to fail.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errFile), {}), "");
  const std::string bad = std::string(PARKSHIFT_BINARY_DIR) + "/tools/adconfig/adconfig " +
                          dir.Path("none") + " 2>/dev/null";
  const int badStatus = std::system(bad.c_str());
  EXPECT_EQ(WEXITSTATUS(badStatus), kUnreadable);
}

}  // namespace
}  // namespace ps::adconfig
