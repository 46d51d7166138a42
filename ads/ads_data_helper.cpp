/*
 * Feeds the record to the parser and disables page ads when the running version is listed.
 */
#include "ads/ads_data_helper.h"

#include "ads/j_ad_controller.h"
#include "core/runtime.h"

namespace ps {

void AdsDataHelper::Initialize(const std::string& strFull) {
  if (Parse(strFull, runtime().platform().AppVersion())) JAdController::IsAdsdisable = true;
}

}  // namespace ps
