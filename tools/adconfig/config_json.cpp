/*
 * Builds the JSON object for a parsed record. The ordered type keeps keys as inserted, so the
 * output has a fixed order. Whether ads are disabled is passed in, as the caller gets it from
 * parsing.
 */
#include "tools/adconfig/config_json.h"

namespace ps::adconfig {
namespace {

using Json = nlohmann::ordered_json;

// Shared by the single games and the list, so their entries have the same shape.
Json Detail(const MoreGameDetail& d) {
  return Json{{"comId", d.comId},
              {"appId", d.appId},
              {"url", d.url},
              {"extraImageName", d.extraImageName},
              {"showAds", d.showAds}};
}

}  // namespace

Json ToJson(const AdsData& data, bool isAdsDisable) {
  // Starting from an explicit object prints {} and not null when there are no entries.
  Json pages = Json::object();
  const auto fields = data.adsPages.Fields();
  // Names and fields are paired by index, so both must keep the same order.
  for (std::size_t i = 0; i < fields.size(); ++i) pages[AdsPages::Names()[i]] = *fields[i];
  Json list = Json::array();
  for (const MoreGameDetail& d : data.moreGameList) list.push_back(Detail(d));
  const VisitorDetail& v = data.visitorDetail;
  // Braced pairs that start with a string become objects, hence the doubled braces around ver.
  return Json{
      {"sno", data.sno},
      {"comId", data.comId},
      {"appId", data.appId},
      {"url", data.url},
      {"adsPages", pages},
      {"adsTiming",
       {{"interstitial", data.adsTiming.interstitial}, {"video", data.adsTiming.video}}},
      {"exitGame", Detail(data.exitGame)},
      {"featureGame", Detail(data.featureGame)},
      {"bigAdGame", Detail(data.bigAdGame)},
      {"moreGameList", list},
      {"showRate", data.showRate},
      {"showBanner", data.showBanner},
      {"showCBanner", data.showCBanner},
      {"showRewardedVideo", data.showRewardedVideo},
      {"showNotification", data.showNotification},
      {"showShare", data.showShare},
      {"visitorDetail",
       {{"ipAddress", v.ipAddress},
        {"countryCode", v.countryCode},
        {"country", v.country},
        {"city", v.city},
        {"whole", v.whole}}},
      {"versionToDisable", {{"ver", data.versionToDisable.ver}}},
      {"IsAdsdisable", isAdsDisable},
  };
}

}  // namespace ps::adconfig
