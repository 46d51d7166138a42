// The annotated example record, field by field, for the parser's and the
// linter's tests.
#pragma once

#include <string>
#include <vector>

namespace ps::testing {

// Builds a valid record from a list of fields, so that a test can swap one field and leave the
// rest intact. ExampleFields returns a fresh list on each call, Join turns it into the record's
// text, and ExampleWith changes its own copy before joining. Positions count from 0, sno being 0
// and versionbasedisable 18; neighbouring literals without a comma between them form one field, so
// a stray comma would shift all later positions.
inline std::vector<std::string> ExampleFields() {
  return {
      "sno:7",
      "comId:pkg.one",
      "appId:one",
      "url:market://details?id=pkg.one",
      "adspages:menu:ad|settings:0|levelSel:0|upgrade:0|store:0|loading:ON|modeSel:0|levelCom:ivr|"
      "levelFail:c|gameWin:ad|paused:0|other:0",
      "adstiming:interstitial:60|video:45",
      "exitgame:comId:pkg.two|appId:two|url:market://"
      "details?id=pkg.two|extraImageName:b|showAds:Yes",
      "featuregame:comId:pkg.three|appId:three|url:market://details?id=pkg.three|extraImageName:c|"
      "showAds:Yes",
      "bigadgame:comId:pkg.four|appId:four|url:market://details?id=pkg.four|extraImageName:d|"
      "showAds:yes",
      "moregames:comId:|appId:|url:|extraImageName:|showAds:Yes!comId:pkg.five|appId:five|url:"
      "market://details?id=pkg.five|extraImageName:e|showAds:Yes",
      "rategame:Yes",
      "banner:Yes",
      "cbanner:No",
      "rewardedvideo:Yes",
      "notification:Yes",
      "share:Yes",
      "visitordetail:none",
      "inappdetail:",
      "versionbasedisable:0.9;1.0",
  };
}

inline std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  // The separator goes before every field but the first: "a" and "b" give "a#b", and an empty list
  // gives "".
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "#" : "") + fields[i];
  return out;
}

inline std::string ExampleRecord() { return Join(ExampleFields()); }

// The example with field `pos` replaced by `text`.
inline std::string ExampleWith(std::size_t pos, const std::string& text) {
  std::vector<std::string> f = ExampleFields();
  // `pos` is not checked and must be below 19, the number of fields.
  f[pos] = text;
  return Join(f);
}

}  // namespace ps::testing
