/*
 * Decides whether an ad code may show an ad at a given second and which ad that is. RunAdCode
 * matches the code's text; a timed code goes through Interval, which asks Due for the seconds left
 * and moves the code's mark only when the wait is over. The marks live with the caller, and
 * several codes share one, so running one code can delay another.
 */
#include "ads/ad_intervals.h"

namespace ps {
namespace {

// remaining = interval - (now - mark), kept in currentTime; due when not above 0.
bool Due(int interval, float mark, AdMarks& marks, float now) {
  // With interval 120 and mark 100, second 150 leaves 120 - 50 = 70, so not due; second 220 leaves
  // 0, so due.
  marks.currentTime = static_cast<float>(interval) - (now - mark);
  return marks.currentTime <= 0;
}

// `mark` must be a field of `marks` for the wait to carry over to the next call. A refused call
// leaves it alone, so asking early does not lengthen the wait.
AdStep Interval(int seconds, float& mark, AdMarks& marks, float now, AdShow show) {
  AdStep step{show, true, Due(seconds, mark, marks, now)};
  if (!step.due) {
    step.show = AdShow::kNothing;
    return step;
  }
  mark = now;
  return step;
}

}  // namespace

const char* Describe(AdShow show) {
  switch (show) {
    case AdShow::kNothing:
      return "nothing";
    case AdShow::kInterstitialElseDisplay:
      return "AdMob interstitial, else second network display";
    case AdShow::kInterstitialOnly:
      return "AdMob interstitial";
    case AdShow::kDisplayElseInterstitial:
      return "second network display, else AdMob interstitial";
    case AdShow::kVideoElseInterstitialVideo:
      return "second network video, else AdMob interstitial video";
    case AdShow::kRewardedAsPlainAd:
      return "second network rewarded placement as a plain ad";
    case AdShow::kInterstitialVideoElseVideo:
      return "AdMob interstitial video, else second network video";
    case AdShow::kRewardedVideo:
      return "rewarded video";
    case AdShow::kBanner:
      return "banner";
    case AdShow::kDirect:
      return "direct ad: second network display, else AdMob interstitial";
    case AdShow::kLoading:
      return "loading ad: AdMob interstitial, else second network display";
    case AdShow::kRewardedGoogle:
      return "AdMob rewarded video";
  }
  // Reached only by a value outside the enumerators. Without a default case, a compiler can warn
  // when a new enumerator has no text.
  return "nothing";
}

AdStep RunAdCode(std::string_view code, const Adstiming& timing, AdMarks& marks, float now) {
  if (code == "ad")
    return Interval(timing.interstitial, marks.previousTime, marks, now,
                    AdShow::kInterstitialElseDisplay);
  if (code == "c") {
    AdStep step =
        Interval(timing.interstitial, marks.previousTimec, marks, now, AdShow::kInterstitialOnly);
    // Moves the "ad" mark as well, so "ad" waits a full interval after a "c". An "ad" does not
    // move previousTimec, so the reverse does not hold.
    if (step.due) marks.previousTime = now;
    return step;
  }
  if (code == "ui")
    return Interval(timing.interstitial, marks.previousTimeu, marks, now,
                    AdShow::kDisplayElseInterstitial);
  // Shares previousTimeu with "ui", "mv" and "ivr" but waits timing.video. With the default
  // timings, an ad at second 100 frees "u" at 130 and "ui" only at 220.
  if (code == "u")
    return Interval(timing.video, marks.previousTimeu, marks, now,
                    AdShow::kVideoElseInterstitialVideo);
  if (code == "mv")
    return Interval(timing.video, marks.previousTimeu, marks, now, AdShow::kRewardedAsPlainAd);
  if (code == "ivr") {
    // A count of 0 would make the index below -1, so it is taken as step 1.
    if (marks.currentIVRCount == 0) marks.currentIVRCount = 1;
    static constexpr AdShow kSteps[] = {AdShow::kInterstitialElseDisplay,
                                        AdShow::kInterstitialVideoElseVideo,
                                        AdShow::kRewardedVideo};
    const int at = (marks.currentIVRCount - 1) % 3;
    AdStep step = Interval(timing.interstitial, marks.previousTimeu, marks, now, kSteps[at]);
    // `at` counts from 0 and the stored step from 1, so at + 2 is the next step: step 1 gives at 0
    // and stores 2, step 3 gives at 2 and wraps to 1. A refused call keeps the step.
    if (step.due) marks.currentIVRCount = at == 2 ? 1 : at + 2;
    return step;
  }
  // The codes without an interval.
  if (code == "Admob") return {AdShow::kInterstitialElseDisplay};
  if (code == "ChartBoost") {
    // Shows without a wait of its own, yet restarts the wait of "ad".
    marks.previousTime = now;
    return {AdShow::kInterstitialOnly};
  }
  if (code == "AdColony") return {AdShow::kDisplayElseInterstitial};
  if (code == "Banner") return {AdShow::kBanner};
  if (code == "DirectAds") return {AdShow::kDirect};
  if (code == "LoadingAds") return {AdShow::kLoading};
  if (code == "RewardedAdGoolge") return {AdShow::kRewardedGoogle};
  // The default step has due set to true, so a caller must look at `show` to learn that nothing is
  // shown.
  return {};  // "0", "apl" and anything else
}

}  // namespace ps
