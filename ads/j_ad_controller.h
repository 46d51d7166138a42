// Decides which ad each page shows. Only the operations the scenes already
// call are here; the placement rules arrive with the ad controller.
#pragma once

#include <string>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JAdController : public Component, public Published<JAdController> {
 public:
  // Set by the configuration's version rule (AdsDataHelper): page, loading
  // and direct ads stay off for the rest of the run.
  static inline bool IsAdsdisable = false;

  void ShowBanner();
  void HideBanner();
  void ShowAd(const std::string& page);
  void GiveRewards();
};

}  // namespace ps
