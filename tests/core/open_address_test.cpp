// Opening addresses, with the opener (the call that would start the browser)
// faked: which addresses reach it, as what, and what is refused and logged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/platform.h"
#include "core/trace.h"
#include "tests/support/fake_url_opener.h"

namespace ps {
namespace {

using FakeOpener = testing::FakeUrlOpener;

class OpenAddressTest : public ::testing::Test {
 protected:
  OpenAddressTest() {
    platform.SetUrlOpener(&opener);
    trace::SetSink([this](const nlohmann::json& e) {
      if (e["ev"] == "url") urls.push_back(e);
    });
  }
  ~OpenAddressTest() override { trace::SetSink(nullptr); }

  Platform platform;
  FakeOpener opener;
  std::vector<nlohmann::json> urls;
};

TEST_F(OpenAddressTest, AllowsWebPagesMapsStoreLinksAndRefusesTheRest) {
  const std::string store = "https://play.google.com/store/apps/details?id=";
  const std::string longPath(2048 - std::string("https://a.example/").size(), 'x');
  struct Case {
    std::string address;
    std::string opens;  // what the opener gets; empty: refused
  };
  const std::vector<Case> cases = {
      // allowed as they are
      {"https://parkshift.example/terms", "https://parkshift.example/terms"},
      {"http://127.0.0.1:47810/images/a.png?x=1&y=%20#top",
       "http://127.0.0.1:47810/images/a.png?x=1&y=%20#top"},
      {"HTTPS://Example.COM/", "HTTPS://Example.COM/"},
      {"https://a.example/" + longPath, "https://a.example/" + longPath},  // 2048 exactly
      // store links, mapped to the store's web page
      {"market://details?id=com.parkshift.game", store + "com.parkshift.game"},
      {"market://details?id=pkg.one_2.Three", store + "pkg.one_2.Three"},
      // not a package id, or not a details link
      {"market://details?id=pkg", ""},
      {"market://details?id=", ""},
      {"market://details?id=com.x&referrer=y", ""},
      {"market://details?id=com..x", ""},
      {"market://details?id=1com.x", ""},
      {"market://search?q=parkshift", ""},
      // other schemes
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"JavaScript://%0aalert(1)", ""},
      {"intent://scan/#Intent;scheme=zxing;end", ""},
      {"ftp://a.example/", ""},
      {"mailto:a@b.example", ""},
      {"data:text/html,hi", ""},
      {"parkshift.example/terms", ""},
      // no host
      {"https:///etc/passwd", ""},
      {"https:a.example", ""},
      {"http://", ""},
      // characters no web address holds, an option for the opener, length
      {"https://a.example/a b", ""},
      {"https://a.example/\n--new-window", ""},
      {"https://a.example/\t", ""},
      {std::string("https://a.example/\0x", 20), ""},
      {"https://a.example/\x7f", ""},
      {"https://a.example/\xc3\xa9", ""},
      {"https://a.example/\"onload", ""},
      {"https://a.example/`id`", ""},
      {"-https://a.example/", ""},
      {"--help", ""},
      {"https://a.example/" + longPath + "x", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    opener.asked.clear();
    urls.clear();
    platform.OpenUrl(c.address);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["address"], c.address);
    if (c.opens.empty()) {
      EXPECT_TRUE(opener.asked.empty());
      EXPECT_EQ(urls[0]["opened"], false);
      EXPECT_TRUE(urls[0].contains("refused"));
    } else {
      EXPECT_EQ(opener.asked, std::vector<std::string>{c.opens});
      EXPECT_EQ(urls[0]["opened"], true);
      EXPECT_FALSE(urls[0].contains("refused"));
    }
  }
}

TEST_F(OpenAddressTest, ARefusedAddressIsLoggedOnceAndAnOpenerThatFailsSaysNotOpened) {
  log::Capture capture;
  for (int i = 0; i < 3; ++i) platform.OpenUrl("file:///once-only");
  platform.OpenUrl("file:///another");
  int once = 0, another = 0;
  for (const std::string& line : capture.lines()) {
    if (line.find("file:///once-only") != std::string::npos) ++once;
    if (line.find("file:///another") != std::string::npos) ++another;
  }
  EXPECT_EQ(once, 1);
  EXPECT_EQ(another, 1);
  // A control character is shown escaped, never written to the log as it is.
  platform.OpenUrl("javascript:\x1b[2J");
  EXPECT_TRUE(capture.Contains("javascript:\\x1b[2J"));

  // Headless: the recording opener opens nothing, and the trace says so.
  Platform headless;
  urls.clear();
  headless.OpenUrl("https://parkshift.example/privacy");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["opened"], false);
  EXPECT_FALSE(urls[0].contains("refused"));
}

}  // namespace
}  // namespace ps
