// A hub with the configuration holder, the ad controller and the page
// host, on a test game's fake clock; the configuration comes from a fake
// POST that answers when told, and every "adshow" is collected.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ads_data_helper.h"
#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_all_calls.h"
#include "core/form_post.h"
#include "core/trace.h"
#include "tests/support/test_game.h"

namespace ps::testing {

class FakePoster : public FormPoster {
 public:
  std::shared_ptr<FormAnswer> answer = std::make_shared<FormAnswer>();
  std::vector<std::pair<std::string, Fields>> posts;

  std::shared_ptr<const FormAnswer> PostForm(const std::string& url,
                                             const Fields& fields) override {
    posts.emplace_back(url, fields);
    return answer;
  }
  void Answer(const std::string& body) {
    answer->body = body;
    answer->succeeded = answer->done = true;
  }
};

// The Part's example record with a page list, timings and switches of the
// test's choosing.
inline std::string Record(const std::string& pages, const std::string& timing = "60|video:45",
                          const std::string& banner = "Yes", const std::string& rewarded = "Yes",
                          const std::string& versions = "0.9") {
  return "sno:7#comId:pkg.one#appId:one#url:market://details?id=pkg.one#adspages:" + pages +
         "#adstiming:interstitial:" + timing +
         "#exitgame:#featuregame:#bigadgame:#moregames:#rategame:Yes#banner:" + banner +
         "#cbanner:No#rewardedvideo:" + rewarded +
         "#notification:Yes#share:Yes#visitordetail:none#inappdetail:#versionbasedisable:" +
         versions;
}

// Every page "0" but `page`, which holds `code`.
inline std::string PageWith(const std::string& page, const std::string& code) {
  const char* names[] = {"menu",    "settings", "levelSel",  "upgrade", "store",  "loading",
                         "modeSel", "levelCom", "levelFail", "gameWin", "paused", "other"};
  std::string out;
  for (const char* n : names) {
    if (!out.empty()) out += "|";
    out += std::string(n) + ":" + (page == n ? code : std::string(n) == "loading" ? "ON" : "0");
  }
  return out;
}

class AdTestHub {
 public:
  AdTestHub() {
    JAdController::IsAdsdisable = false;
    trace::SetSink([this](const nlohmann::json& e) {
      if (e["ev"] == "adshow") shows.push_back(e);
      if (e["ev"] == "config") configs.push_back(e);
    });
  }
  ~AdTestHub() {
    trace::SetSink(nullptr);
    JAdController::IsAdsdisable = false;
  }

  // Builds the hub; its start-up posts at once and waits for `poster`.
  JAdController& Build(const std::string& defaultRecord = "") {
    Runtime& rt = game.rt();
    Runtime::BuildScope scope(rt);
    GameObject& root = rt.CreateObject("adsParents");
    root.AddComponent<JAllCalls>();
    root.AddComponent<AdsDataHelper>();
    GameObject& handlerObject = rt.CreateObject("JAdsHandler", &root);
    auto& handler = handlerObject.AddComponent<JAdsHandler>();
    handler.adsParent = &rt.CreateObject("adsParent", &handlerObject);
    handler.adsParent->SetActive(false);
    auto& c = rt.CreateObject("JAdController", &root).AddComponent<JAdController>();
    c.poster = &poster;
    c.builtIn = {"http://studio.test/config", "parkshiftstudio", "http://studio.test/images/"};
    c.adsHandler = &handler;
    c.defaultServerData = defaultRecord;
    return c;
  }
  // Builds the hub and lets the server answer with `record` on the first frame.
  JAdController& Configured(const std::string& record) {
    JAdController& c = Build();
    poster.Answer(record);
    game.Frame();
    return c;
  }
  // Game seconds from now until the clock reads `t`.
  void RunTo(double t) {
    while (game.rt().clock().time + TestGame::kFrame / 2 < t) game.Frame();
  }
  // "network/kind" of each show attempt since the last call.
  std::vector<std::string> TakeShows() {
    std::vector<std::string> out;
    for (const auto& s : shows)
      out.push_back(s["network"].get<std::string>() + "/" + s["kind"].get<std::string>());
    shows.clear();
    return out;
  }

  FakePoster poster;
  TestGame game;
  std::vector<nlohmann::json> shows, configs;
};

}  // namespace ps::testing
