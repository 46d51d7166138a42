/*
 * Plays the given seconds through each page in turn and writes the answers as JSON under the
 * page's name. For each second the disable flag decides first, then the loading page's own switch,
 * and RunAdCode only for what is left.
 */
#include "tools/adconfig/config_preview.h"

#include <algorithm>
#include <cctype>

#include "ads/ad_intervals.h"

namespace ps::adconfig {

nlohmann::ordered_json Preview(const AdsData& data, bool isAdsDisable,
                               const std::vector<float>& seconds) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const auto fields = data.adsPages.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& code = *fields[i];
    // Page 5 never reaches RunAdCode: "off" in any case shows nothing, any other text shows the
    // loading ad.
    const bool loading = i == 5;
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Declared outside the loop over seconds so one page's requests share it, and inside the page
    // loop so the next page starts fresh.
    AdMarks marks;
    nlohmann::ordered_json asks = nlohmann::ordered_json::array();
    for (float t : seconds) {
      AdStep step;
      if (isAdsDisable)
        step = {};
      else if (loading)
        step = {upper == "OFF" ? AdShow::kNothing : AdShow::kLoading};
      else
        step = RunAdCode(code, data.adsTiming, marks, t);
      nlohmann::ordered_json ask = {{"at", t}, {"shows", Describe(step.show)}};
      if (!step.due) ask["wait"] = marks.currentTime;
      asks.push_back(ask);
    }
    out[AdsPages::Names()[i]] = asks;
  }
  return out;
}

}  // namespace ps::adconfig
