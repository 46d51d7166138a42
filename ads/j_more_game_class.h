// One promoted game as the promotions use it: made from an entry of the ad
// configuration; its pictures are named after `gameId`.
#pragma once

#include <string>

#include "ads/ads_data.h"
#include "core/pictures.h"

namespace ps {

struct JMoreGameClass {
  std::string marketUrl;          // the store address a tap opens, as configured
  std::string gameId;             // from `appId`
  std::string comId;              // the package identifier
  std::string appExtraImageName;  // suffix of its picture name
  PicturePtr texture;             // unused: the pictures live in the holders

  static JMoreGameClass From(const MoreGameDetail& d) {
    return {d.url, d.appId, d.comId, d.extraImageName, nullptr};
  }
};

}  // namespace ps
