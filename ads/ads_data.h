// The studio's ad configuration record and its typed values. The record is
// one text of "#"-separated fields, each "label:value" (the value is what
// follows the first ':'), read by position; nothing is trimmed. AdsData is
// plain data with the parse steps, so the game's component, the studio's
// linter (tools/adconfig) and the fuzzer all run the same code.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

// The ad code of each page; `loading` holds a code or "OFF".
struct AdsPages {
  std::string menu, settings, levelSel, upgrade, store, loading, modeSel, levelCom, levelFail,
      gameWin, paused, other;

  // The fields in record order, item 0 `menu` to item 11 `other`.
  static constexpr std::size_t kCount = 12;
  std::array<std::string*, kCount> Fields();
  std::array<const std::string*, kCount> Fields() const;
  static const std::array<const char*, kCount>& Names();
};

// Minimum seconds between ads.
struct Adstiming {
  int interstitial = 120;
  int video = 30;
};

// One promoted game, or the switch of a promotion.
struct MoreGameDetail {
  std::string comId;           // the promoted game's package identifier
  std::string appId;           // its short id, from which picture names are built
  std::string url;             // the store address a tap opens
  std::string extraImageName;  // a suffix of its picture name
  bool showAds = false;
};

struct VisitorDetail {
  std::string ipAddress, countryCode, country, city, whole;
};

struct VersionToDisable {
  std::vector<std::string> ver;
};

class AdsData {
 public:
  // Fields past this position are ignored.
  static constexpr std::size_t kLastField = 18;

  int sno = 0;
  std::string comId, appId, url;
  AdsPages adsPages;
  Adstiming adsTiming;
  MoreGameDetail exitGame, featureGame, bigAdGame;
  // Entry 0 carries the more-games page's switch; entries 1 on are the games.
  std::vector<MoreGameDetail> moreGameList;
  bool showRate = true;
  bool showBanner = false;
  bool showCBanner = false;
  bool showRewardedVideo = false;
  bool showNotification = false;
  bool showShare = false;
  VisitorDetail visitorDetail;
  VersionToDisable versionToDisable;

  // The whole record and the value text cut from each field.
  std::string strFull, strAdspages, strAdstiming, strExitgame, strFeaturegame, strBigAdGame,
      strMoreGames, strRateGame, strBanner, strCBanner, strRewardedVideo, strNotification, strShare,
      strVisitordetail, strVersionBaseDisable;

  // Parses `record` over the current values, in the game's order of steps.
  // Returns true when the version list names `appVersion` exactly: the
  // promotions and reward videos are then off, and the caller turns page
  // ads off for the run. Never fails: a damaged record gives empty texts,
  // off switches and default timings.
  bool Parse(std::string_view record, std::string_view appVersion);

  // The steps, in the order Parse runs them.
  void AssignStr();
  static void OutMoreGameDetail(MoreGameDetail& moreGameDetail, std::string_view strData);
  void SetMoreGames(std::string_view moreGameStr);
  static void SetBoolFromSt(std::string_view str, bool& boolVal);
  void SetAdsPages();
  void SetAdsTiminig();
  void SetVisitorDetail();
  // Appends the version pieces, then applies the rule; true when it matched.
  bool SetVersionDisableDetail(std::string_view appVersion);
};

namespace ads_record {

// `text` cut at every `sep`; an empty text is one empty piece.
std::vector<std::string_view> Split(std::string_view text, char sep);
// What follows the first ':', or the whole text when it has none.
std::string_view ValueOf(std::string_view item);
// A whole-text integer (optional sign, digits, within int), else nothing.
bool ParseInt(std::string_view text, int& out);
// Only "Yes" and "yes" are on.
bool IsOn(std::string_view value);

}  // namespace ads_record

}  // namespace ps
