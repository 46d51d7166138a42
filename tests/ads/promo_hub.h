// The real hub with its promotion pages on a test game, its configuration
// given by the test and its pictures answered by a scripted client; every
// trace event is kept, and taps go where a finger would: to the topmost
// button drawn at the control's centre.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ads_data_helper.h"
#include "ads/big_ad_2017.h"
#include "ads/j_ads.h"
#include "ads/j_ads_handler.h"
#include "ads/j_more_game_list.h"
#include "ads/small_ad_2017.h"
#include "core/trace.h"
#include "core/ui.h"
#include "scenes/hub.h"
#include "tests/ads/ad_test_hub.h"
#include "tests/support/fake_pictures.h"
#include "tests/support/test_game.h"

namespace ps::testing {

inline constexpr const char* kImages = "http://studio.test/images/";
inline constexpr const char* kDeveloperPage = "https://studio.test/developer";

inline std::string Store(const std::string& id) { return "market://details?id=com.studio." + id; }

// One promoted game's field: "comId:...|appId:ID|url:...|extraImageName:EXT|showAds:..".
inline std::string Game(const std::string& id, const std::string& ext, bool show = true) {
  return "comId:com.studio." + id + "|appId:" + id + "|url:" + Store(id) +
         "|extraImageName:" + ext + "|showAds:" + (show ? "Yes" : "No");
}

struct PromoSwitches {
  int listGames = 5;  // the more-games list has one entry more: the page's switch
  bool moreGames = true, exit = true, bigAd = true, cbanner = true;
};

// A record naming the exit game "towtruck" (ext "a"), the feature game
// "ferry" ("b"), the big-ad game "tractor" ("c") and list games g1, g2 ...
// (ext "L"), all with the picture folder of kImages.
inline std::string PromoRecord(const PromoSwitches& s = {}) {
  std::string list = Game("", "", s.moreGames);
  for (int i = 1; i <= s.listGames; ++i) list += "!" + Game("g" + std::to_string(i), "L");
  return "sno:9#comId:pkg.one#appId:one#url:market://details?id=pkg.one#adspages:" +
         PageWith("menu", "0") +
         "#adstiming:interstitial:60|video:45#exitgame:" + Game("towtruck", "a", s.exit) +
         "#featuregame:" + Game("ferry", "b") + "#bigadgame:" + Game("tractor", "c", s.bigAd) +
         "#moregames:" + list + "#rategame:Yes#banner:No#cbanner:" + (s.cbanner ? "Yes" : "No") +
         "#rewardedvideo:Yes#notification:Yes#share:Yes#visitordetail:none#inappdetail:"
         "#versionbasedisable:0.9";
}

inline std::string Img(const std::string& name) { return std::string(kImages) + name; }

class PromoHub {
 public:
  PromoHub() {
    JAdController::IsAdsdisable = false;
    trace::SetSink([this](const nlohmann::json& e) { events.push_back(e); });
    game.rt().SetPictures(&pictures);
  }
  ~PromoHub() {
    trace::SetSink(nullptr);
    game.rt().SetPictures(nullptr);
  }

  // Builds the hub; the configuration arrives in the first frame, after
  // `before` (the scene's instance settings) has run.
  JAdsHandler& Build(const std::string& record = PromoRecord(),
                     const std::function<void()>& before = {}) {
    HubWiring w;
    w.poster = &poster;
    w.configUrl = "http://studio.test/config";
    w.appId = "parkshiftstudio";
    w.imagePathUrl = images;
    GameObject& root = BuildHub(game.rt(), w);
    BuiltInSettings settings;
    settings.moreGameUrlAndroid = kDeveloperPage;
    root.AddComponent<JAds>().Set(settings);
    if (before) before();
    poster.Answer(record);
    game.Frame();
    return *JAdsHandler::instance;
  }
  JAdsHandler& host() { return *JAdsHandler::instance; }
  JMoreGameList& list() { return *JMoreGameList::instance; }
  BigAd2017& big() { return *host()._bigAd2017; }
  SmallAd2017& small() { return *SmallAd2017::instance; }
  AdsDataHelper& config() { return *AdsDataHelper::instance; }

  // Runs until every picture sequence has ended (at most a minute).
  bool Settle() {
    return game.RunUntil([this] { return list().settled() && big().settled(); }, 60) >= 0;
  }

  // The tap of a finger on the control's centre: true when that control is
  // the topmost one drawn there and it took the tap.
  bool Tap(const std::string& name) {
    Runtime& rt = game.rt();
    for (GameObject* o : rt.FindAll(name)) {
      if (!o->activeInHierarchy()) continue;
      const UiHit hit = UiRaycast(rt, ComputeRect(*o).center());
      return hit.button && &hit.button->gameObject() == o && hit.button->Click();
    }
    return false;
  }
  bool Up(const std::string& name) { return game.IsActive(name); }
  // The picture a widget shows ("" for none), when it is up.
  std::string Shown(RawImage* widget) {
    return widget && widget->gameObject().activeInHierarchy() ? widget->texture : "";
  }

  std::vector<nlohmann::json> Of(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
      if (e["ev"] == ev) out.push_back(e);
    return out;
  }
  // Addresses opened since the last call.
  std::vector<std::string> TakeUrls() {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e["ev"] == "url") out.push_back(e["address"]);
    std::erase_if(events, [](const nlohmann::json& e) { return e["ev"] == "url"; });
    return out;
  }

  std::string images = kImages;  // the picture folder the hub is given
  TestGame game;
  FakePoster poster;
  FakePictures pictures;
  std::vector<nlohmann::json> events;
};

}  // namespace ps::testing
