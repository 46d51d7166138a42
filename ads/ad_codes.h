// The ad codes a page of the configuration may hold: each names the
// controller's operation "Show" + code; any other text shows nothing. The
// controller runs them and the studio's linter warns about the rest.
#pragma once

#include <array>
#include <string_view>

namespace ps::ad_codes {

// The interval codes, then the no-argument operations that run without one.
inline constexpr std::array<std::string_view, 15> kAll = {
    "0",        "ad",     "c",         "ui",         "u",
    "mv",       "ivr",    "apl",       "Admob",      "ChartBoost",
    "AdColony", "Banner", "DirectAds", "LoadingAds", "RewardedAdGoolge"};

constexpr bool Names(std::string_view code) {
  for (std::string_view c : kAll)
    if (c == code) return true;
  return false;
}

}  // namespace ps::ad_codes
