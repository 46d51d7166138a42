// A parsed ad configuration as one JSON object whose keys are the members'
// own names, for the studio's linter.
#pragma once

#include <nlohmann/json.hpp>

#include "ads/ads_data.h"

namespace ps::adconfig {

// `isAdsDisable`: whether the version rule matched the version asked about.
nlohmann::ordered_json ToJson(const AdsData& data, bool isAdsDisable);

}  // namespace ps::adconfig
