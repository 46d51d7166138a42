/*
 * Turns the configuration text into typed values in two stages. AssignStr first cuts the record at
 * "#" into one text per field, then the later steps cut those texts further: "|" between items,
 * "!" between promoted games, ";" between versions. AssignStr therefore has to run before the
 * rest. Parsing again works on top of the current values: some members are rebuilt, some keep what
 * the new record lacks, and the version list grows.
 */
#include "ads/ads_data.h"

#include <charconv>
#include <limits>

#include "core/log.h"

namespace ps {

namespace ads_record {

// Neighbouring or trailing separators give empty pieces, which keeps positions stable: "a##b"
// gives "a", "" and "b". The pieces are views into `text`, whose characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Cuts at the first colon only, so a value may hold colons itself: "a:b:c" gives "b:c".
std::string_view ValueOf(std::string_view item) {
  const std::size_t colon = item.find(':');
  return colon == std::string_view::npos ? item : item.substr(colon + 1);
}

// `out` is written only on success, so a caller that wants a fallback has to set it when this
// returns false.
bool ParseInt(std::string_view text, int& out) {
  // from_chars takes '-' but not '+'; "+-5" and a lone sign are no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return false;
  }
  if (text.empty()) return false;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use: "12a" reads 12 with ptr at "a", so the
  // end has to be checked too. A number too large for int is reported through ec.
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

bool IsOn(std::string_view value) { return value == "Yes" || value == "yes"; }

}  // namespace ads_record

using ads_record::Split;
using ads_record::ValueOf;

// The order is the record's item order, which SetAdsPages relies on, and Names() must match it
// index by index. The pointers refer to this object's own members and not to those of a copy.
std::array<std::string*, AdsPages::kCount> AdsPages::Fields() {
  return {&menu,    &settings, &levelSel,  &upgrade, &store,  &loading,
          &modeSel, &levelCom, &levelFail, &gameWin, &paused, &other};
}

std::array<const std::string*, AdsPages::kCount> AdsPages::Fields() const {
  return {&menu,    &settings, &levelSel,  &upgrade, &store,  &loading,
          &modeSel, &levelCom, &levelFail, &gameWin, &paused, &other};
}

const std::array<const char*, AdsPages::kCount>& AdsPages::Names() {
  static const std::array<const char*, kCount> names = {
      "menu",    "settings", "levelSel",  "upgrade", "store",  "loading",
      "modeSel", "levelCom", "levelFail", "gameWin", "paused", "other"};
  return names;
}

bool AdsData::Parse(std::string_view record, std::string_view appVersion) {
  strFull = record;
  AssignStr();
  OutMoreGameDetail(exitGame, strExitgame);
  OutMoreGameDetail(featureGame, strFeaturegame);
  OutMoreGameDetail(bigAdGame, strBigAdGame);
  SetMoreGames(strMoreGames);
  // Each switch is overwritten from its text, so the default true of showRate does not survive an
  // empty field.
  SetBoolFromSt(strRateGame, showRate);
  SetBoolFromSt(strBanner, showBanner);
  SetBoolFromSt(strCBanner, showCBanner);
  SetBoolFromSt(strRewardedVideo, showRewardedVideo);
  SetBoolFromSt(strNotification, showNotification);
  SetBoolFromSt(strShare, showShare);
  SetAdsPages();
  SetAdsTiminig();
  SetVisitorDetail();
  // Last, so that it overrides the switches.
  return SetVersionDisableDetail(appVersion);
}

// The index in the table is the field's position in the record, so a new text has to go in at its
// exact position, with kLastField raised if it comes last.
void AdsData::AssignStr() {
  // Position 0 is sno; 17 (in-app details) is carried but not used.
  std::string* const texts[kLastField + 1] = {nullptr,
                                              &comId,
                                              &appId,
                                              &url,
                                              &strAdspages,
                                              &strAdstiming,
                                              &strExitgame,
                                              &strFeaturegame,
                                              &strBigAdGame,
                                              &strMoreGames,
                                              &strRateGame,
                                              &strBanner,
                                              &strCBanner,
                                              &strRewardedVideo,
                                              &strNotification,
                                              &strShare,
                                              &strVisitordetail,
                                              nullptr,
                                              &strVersionBaseDisable};
  const std::vector<std::string_view> fields = Split(strFull, '#');
  // A short record leaves the texts of the positions it lacks as they were.
  for (std::size_t i = 0; i < fields.size() && i <= kLastField; ++i) {
    // Only the field's own label goes; the labels of its items stay for the later steps.
    // "p:menu:ad|store:c" becomes "menu:ad|store:c".
    const std::string_view value = ValueOf(fields[i]);
    if (i == 0) {
      // ParseInt leaves sno alone on failure, so it is zeroed here to drop the number of an
      // earlier record.
      if (!ads_record::ParseInt(value, sno)) sno = 0;
    } else if (texts[i]) {
      *texts[i] = value;
    }
  }
}

// Fills a new entry and then replaces the old one, so items that are lacking end up empty or off
// instead of keeping earlier values. "x:a|y:b" gives comId "a", appId "b", empty texts after that
// and showAds false.
void AdsData::OutMoreGameDetail(MoreGameDetail& moreGameDetail, std::string_view strData) {
  MoreGameDetail fresh;
  std::string* const texts[] = {&fresh.comId, &fresh.appId, &fresh.url, &fresh.extraImageName};
  const std::vector<std::string_view> items = Split(strData, '|');
  for (std::size_t i = 0; i < items.size() && i < 5; ++i) {
    if (i < 4)
      *texts[i] = ValueOf(items[i]);
    else
      SetBoolFromSt(ValueOf(items[i]), fresh.showAds);
  }
  moreGameDetail = std::move(fresh);
}

void AdsData::SetMoreGames(std::string_view moreGameStr) {
  moreGameList.clear();
  // An empty text still splits into one piece, so the list has an entry 0 after this step.
  for (std::string_view piece : Split(moreGameStr, '!')) {
    MoreGameDetail entry;
    OutMoreGameDetail(entry, piece);
    moreGameList.push_back(std::move(entry));
  }
}

void AdsData::SetBoolFromSt(std::string_view str, bool& boolVal) {
  boolVal = ads_record::IsOn(str);
}

// Pages past the last item keep their codes. An empty text counts as one empty item and so clears
// `menu` alone.
void AdsData::SetAdsPages() {
  const std::vector<std::string_view> items = Split(strAdspages, '|');
  const auto fields = adsPages.Fields();
  for (std::size_t i = 0; i < items.size() && i < fields.size(); ++i)
    *fields[i] = ValueOf(items[i]);
}

// An item that is present but not a number becomes 30 for either timing, while an absent one keeps
// its value. "a:90|b:x" gives 90 and 30; "a:90" leaves video as it was; an empty text sets
// interstitial to 30, not 120.
void AdsData::SetAdsTiminig() {
  constexpr int kNotANumber = 30;
  int* const members[] = {&adsTiming.interstitial, &adsTiming.video};
  const std::vector<std::string_view> items = Split(strAdstiming, '|');
  for (std::size_t i = 0; i < items.size() && i < 2; ++i)
    if (!ads_record::ParseInt(ValueOf(items[i]), *members[i])) *members[i] = kNotANumber;
}

void AdsData::SetVisitorDetail() {
  visitorDetail.whole = strVisitordetail;
  // The four details come from the whole record's ";" pieces 2 to 5.
  std::string* const members[] = {&visitorDetail.ipAddress, &visitorDetail.countryCode,
                                  &visitorDetail.country, &visitorDetail.city};
  const std::vector<std::string_view> pieces = Split(strFull, ';');
  // The pieces are stored whole, without ValueOf, so a label would stay in the text. Details whose
  // piece is absent keep their old value.
  for (std::size_t i = 0; i < 4 && i + 2 < pieces.size(); ++i) *members[i] = pieces[i + 2];
}

bool AdsData::SetVersionDisableDetail(std::string_view appVersion) {
  for (std::string_view piece : Split(strVersionBaseDisable, ';'))
    versionToDisable.ver.emplace_back(piece);
  bool matched = false;
  // The comparison is exact, so "1.2" does not match "1.2.0". The loop also covers versions added
  // by earlier calls.
  for (const std::string& v : versionToDisable.ver) {
    if (v != appVersion) continue;
    log::Info("Has Same Version");
    matched = true;
    exitGame.showAds = false;
    featureGame.showAds = false;
    bigAdGame.showAds = false;
    showRewardedVideo = false;
    // Only entry 0, the page's switch, is turned off; the games after it keep theirs.
    if (!moreGameList.empty()) moreGameList[0].showAds = false;
  }
  return matched;
}

}  // namespace ps
