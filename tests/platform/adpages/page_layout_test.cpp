// Every ad page's texts inside their boxes and its controls apart, in each
// of its states, measured with the game's fonts as the renderer draws them.
#include <gtest/gtest.h>

#include "core/log.h"
#include "core/runtime.h"
#include "platform/adpages/ad_pages.h"
#include "tests/scenes/layout_check.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const auto& f : faults) out += f + "\n";
  return out;
}

TEST(AdPageLayout, EveryPageKeepsItsTextsInTheirBoxesAndItsControlsApart) {
  testing::LayoutCheck check;
  if (!check.ready()) PS_SKIP_UNLESS_CI("the DejaVu fonts are not installed (fonts-dejavu-core)");
  // Long ids, as real networks' units are.
  const std::string unit = "ca-app-pub-3940256099942544/5224354917";
  const struct {
    const char* what;
    AdPageKind kind;
    float at;  // seconds after opening
  } states[] = {
      {"card", AdPageKind::kInterstitial, 0.5f},
      {"card, closable", AdPageKind::kInterstitial, 3},
      {"video counting", AdPageKind::kInterstitialVideo, 1},
      {"video ended", AdPageKind::kInterstitialVideo, 6},
      {"rewarded counting", AdPageKind::kRewardedVideo, 1},
      {"rewarded ended", AdPageKind::kRewardedVideo, 6},
  };
  for (const auto& s : states) {
    Runtime rt;
    auto pages = MakeAdPageHost(rt);
    pages->ShowFullScreen(s.kind, "admob", unit, 5, {});
    for (int i = 0; i < static_cast<int>(s.at * 60); ++i) rt.Tick(1.0f / 60);
    EXPECT_EQ(Lines(check.Faults(rt)), "") << s.what;
  }
  for (bool top : {true, false}) {
    Runtime rt;
    auto pages = MakeAdPageHost(rt);
    pages->ShowBanner(unit, top);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(Lines(check.Faults(rt)), "") << "banner, top " << top;
  }
}

}  // namespace
}  // namespace ps
