/*
 * Runs ad codes at chosen times through RunAdCode and checks what each shows, whether it is due
 * and how it moves the marks that later codes wait on. The first test is a table of sequences, the
 * second looks at the marks themselves, and the third runs the whole list of codes.
 */
#include "ads/ad_intervals.h"

#include <gtest/gtest.h>

#include "ads/ad_codes.h"

namespace ps {
namespace {

struct Ask {
  const char* code;
  float at;
  AdShow shows;  // kNothing: not due yet
};

struct Sequence {
  const char* name;
  float configArrives;  // previousTime
  std::vector<Ask> asks;
};

// interstitial 60 s, video 30 s.
TEST(AdIntervalsTest, MarksAndIntervalsAsTheCodesShareThem) {
  const Adstiming timing{60, 30};
  // An interval counts as over when exactly reached. In the first sequence the configuration
  // arrives at 10, so "ad" is early at 40 and due at 71; counted from 71, 130 is 59 s and too
  // early, while 131 is 60 s and due. In the ChartBoost sequence the show at 6 restarts the wait,
  // so "ad" is refused at 65 and shown at 66.
  const Sequence cases[] = {
      {"ad waits its interval after the configuration",
       10,
       {{"ad", 40, AdShow::kNothing},
        {"ad", 71, AdShow::kInterstitialElseDisplay},
        {"ad", 130, AdShow::kNothing},
        {"ad", 131, AdShow::kInterstitialElseDisplay}}},
      {"c counts from launch, then delays ad",
       10,
       {{"c", 60, AdShow::kInterstitialOnly},
        {"ad", 100, AdShow::kNothing},
        {"ad", 120, AdShow::kInterstitialElseDisplay}}},
      {"ad does not delay c",
       0,
       {{"ad", 60, AdShow::kInterstitialElseDisplay}, {"c", 61, AdShow::kInterstitialOnly}}},
      {"ui delays u and mv though they use the video interval",
       0,
       {{"ui", 60, AdShow::kDisplayElseInterstitial},
        {"u", 80, AdShow::kNothing},
        {"mv", 89, AdShow::kNothing},
        {"u", 90, AdShow::kVideoElseInterstitialVideo},
        {"mv", 120, AdShow::kRewardedAsPlainAd}}},
      {"ivr rotates through three steps, each an interval apart",
       0,
       {{"ivr", 59, AdShow::kNothing},
        {"ivr", 60, AdShow::kInterstitialElseDisplay},
        {"ivr", 100, AdShow::kNothing},
        {"ivr", 120, AdShow::kInterstitialVideoElseVideo},
        {"ivr", 180, AdShow::kRewardedVideo},
        {"ivr", 240, AdShow::kInterstitialElseDisplay}}},
      {"ChartBoost has no interval but restarts ad's",
       0,
       {{"ChartBoost", 5, AdShow::kInterstitialOnly},
        {"ChartBoost", 6, AdShow::kInterstitialOnly},
        {"ad", 65, AdShow::kNothing},
        {"ad", 66, AdShow::kInterstitialElseDisplay}}},
      {"a code that names nothing changes nothing",
       0,
       {{"", 100, AdShow::kNothing},
        {"AD", 100, AdShow::kNothing},
        {"Ad", 100, AdShow::kNothing},
        {"0", 100, AdShow::kNothing},
        {"apl", 100, AdShow::kNothing},
        {"ad", 100, AdShow::kInterstitialElseDisplay}}},
  };
  for (const Sequence& s : cases) {
    SCOPED_TRACE(s.name);
    // Fresh marks for each sequence, but shared by its asks: their order matters, since a show can
    // delay the asks after it.
    AdMarks marks;
    marks.previousTime = s.configArrives;
    for (const Ask& a : s.asks) {
      const AdStep step = RunAdCode(a.code, timing, marks, a.at);
      EXPECT_EQ(step.show, a.shows) << a.code << " at " << a.at;
      // Showing nothing does not by itself mean not due: a step without an interval must report
      // due even then.
      EXPECT_EQ(step.due, a.shows != AdShow::kNothing || !step.interval) << a.code;
    }
  }
}

TEST(AdIntervalsTest, RemainingTimeIsKeptWhenNotDue) {
  AdMarks marks;
  EXPECT_FALSE(RunAdCode("ad", {60, 30}, marks, 30).due);
  EXPECT_FLOAT_EQ(marks.currentTime, 30);
  EXPECT_TRUE(RunAdCode("ad", {60, 30}, marks, 61).due);
  // The mark moves to the time of the ask, 61, not to 60, when the interval ran out.
  EXPECT_FLOAT_EQ(marks.previousTime, 61);
  // A step of 0 counts as the first.
  marks.currentIVRCount = 0;
  EXPECT_EQ(RunAdCode("ivr", {60, 30}, marks, 100).show, AdShow::kInterstitialElseDisplay);
  // The count names the step to run next, so after the first step it stands at 2.
  EXPECT_EQ(marks.currentIVRCount, 2);
}

// The linter's list of codes and the codes that run are the same.
TEST(AdIntervalsTest, EveryListedCodeRunsAndNoOther) {
  for (std::string_view code : ad_codes::kAll) {
    AdMarks marks;
    // At 1000 s with fresh marks both intervals are long over, so a listed code that shows nothing
    // cannot be merely waiting; just "0" and "apl" may do so.
    const AdStep step = RunAdCode(code, {60, 30}, marks, 1000);
    const bool showsNothing = code == "0" || code == "apl";
    EXPECT_EQ(step.show == AdShow::kNothing, showsNothing) << code;
    EXPECT_STRNE(Describe(step.show), "") << code;
  }
}

}  // namespace
}  // namespace ps
