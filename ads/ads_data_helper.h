// The hub's copy of the ad configuration, reached as AdsDataHelper::instance.
// This is the controller's own stand-in until the configuration parser
// lands: the same names, and only the fields the controller reads are parsed
// (pages, timings, the banner and reward-video switches, the version rule).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/j_ad_controller.h"
#include "core/component.h"
#include "core/published.h"
#include "core/runtime.h"

namespace ps {

// Holds the ad configuration in a component that other code reaches once Awake has published it.
// Initialize cuts the record at "#", reads the fields by position into switches, pages and
// timings, and applies the version rule last so that it overrides the reward-video switch. A
// version match also sets the controller's static IsAdsdisable, which nothing here sets back.
struct AdsPages {
  std::string menu, settings, levelSel, upgrade, store, loading, modeSel, levelCom, levelFail,
      gameWin, paused, other;
};

// The defaults hold until a record supplies the item; an item that is not plain digits gives 30
// for either one.
struct Adstiming {
  int interstitial = 120;
  int video = 30;
};

struct MoreGameDetail {
  std::string comId, appId, url, extraImageName;
  bool showAds = false;
};

struct VersionToDisable {
  std::vector<std::string> ver;
};

class AdsDataHelper : public Component, public Published<AdsDataHelper> {
 public:
  int sno = 0;
  AdsPages adsPages;
  Adstiming adsTiming;
  MoreGameDetail exitGame, featureGame, bigAdGame;
  std::vector<MoreGameDetail> moreGameList;
  bool showRate = true;
  bool showBanner = false;
  bool showCBanner = false;
  bool showRewardedVideo = false;
  bool showNotification = false;
  bool showShare = false;
  VersionToDisable versionToDisable;
  std::string strFull;

  void Awake() override { Publish(this); }

  void Initialize(const std::string& record) {
    strFull = record;
    std::vector<std::string> fields = Split(record, '#');
    // Exactly 19 fields from here on: a short record is filled up with empty ones, so fields[18]
    // can be read, and any surplus is dropped.
    fields.resize(19);
    sno = std::atoi(Value(fields[0]).c_str());
    // A missing field is empty and reads as off, so showRate loses its default true when field 10
    // is absent.
    const bool on[] = {IsOn(fields[10]), IsOn(fields[11]), IsOn(fields[12]),
                       IsOn(fields[13]), IsOn(fields[14]), IsOn(fields[15])};
    showRate = on[0], showBanner = on[1], showCBanner = on[2], showRewardedVideo = on[3],
    showNotification = on[4], showShare = on[5];
    // The pointers stand in the record's item order; moving one would give its code to another
    // page.
    std::string* pages[] = {&adsPages.menu,    &adsPages.settings, &adsPages.levelSel,
                            &adsPages.upgrade, &adsPages.store,    &adsPages.loading,
                            &adsPages.modeSel, &adsPages.levelCom, &adsPages.levelFail,
                            &adsPages.gameWin, &adsPages.paused,   &adsPages.other};
    // The outer Value drops the field's label, the one in the loop each item's label:
    // "p:menu:ad|store:c" ends as menu "ad" and settings "c", because position counts and labels
    // do not.
    std::vector<std::string> items = Split(Value(fields[4]), '|');
    for (std::size_t i = 0; i < items.size() && i < 12; ++i) *pages[i] = Value(items[i]);
    items = Split(Value(fields[5]), '|');
    int* timings[] = {&adsTiming.interstitial, &adsTiming.video};
    for (std::size_t i = 0; i < items.size() && i < 2; ++i) {
      // A sign or a space fails the digit test, so "-5" and "+5" both give 30, as does an empty
      // item.
      const std::string v = Value(items[i]);
      *timings[i] = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos
                        ? std::atoi(v.c_str())
                        : 30;
    }
    // Adds to the list without clearing it, so versions from an earlier call still count.
    for (const std::string& v : Split(Value(fields[18]), ';')) versionToDisable.ver.push_back(v);
    for (const std::string& v : versionToDisable.ver)
      if (v == runtime().platform().AppVersion()) {
        showRewardedVideo = exitGame.showAds = featureGame.showAds = bigAdGame.showAds = false;
        JAdController::IsAdsdisable = true;
      }
  }

 private:
  // Returns strings and not views, because callers pass the temporary that Value makes, and the
  // pieces must outlive it.
  static std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
      std::size_t end = text.find(sep, start);
      // At the last piece `end` is npos; end - start is then larger than what remains, and substr
      // stops at the end of the text.
      out.emplace_back(text.substr(start, end - start));
      if (end == std::string_view::npos) return out;
      start = end + 1;
    }
  }
  static std::string Value(std::string_view item) {
    std::size_t colon = item.find(':');
    return std::string(colon == std::string_view::npos ? item : item.substr(colon + 1));
  }
  // Takes the whole field and drops the label itself, so callers pass it uncut.
  static bool IsOn(std::string_view field) {
    const std::string v = Value(field);
    return v == "Yes" || v == "yes";
  }
};

}  // namespace ps
