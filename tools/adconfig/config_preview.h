// The linter's preview: for each page, what a request from that page at
// each of the given seconds after start would show under the intervals,
// the configuration having arrived at second 0. Each page is played on its
// own marks, as if no other page had asked (pages that share a mark delay
// one another in the game).
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "ads/ads_data.h"

namespace ps::adconfig {

// `seconds` ascending; `isAdsDisable` as the version rule gave it.
nlohmann::ordered_json Preview(const AdsData& data, bool isAdsDisable,
                               const std::vector<float>& seconds);

}  // namespace ps::adconfig
