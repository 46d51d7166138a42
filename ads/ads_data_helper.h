// The hub's copy of the ad configuration: the record's typed values, which
// the ad controller, the display host and the promotions read through
// `AdsDataHelper::instance`. Until Initialize runs every switch but
// showRate is off and every page code is empty, so nothing is shown.
#pragma once

#include <string>

#include "ads/ads_data.h"
#include "core/component.h"
#include "core/published.h"

namespace ps {

class AdsDataHelper : public Component, public Published<AdsDataHelper>, public AdsData {
 public:
  void Awake() override { Publish(this); }

  // Parses a whole record over the current values. When its version list
  // names the platform's application version, promotions and reward videos
  // go off and `JAdController::IsAdsdisable` is set for the rest of the run.
  void Initialize(const std::string& strFull);
};

}  // namespace ps
