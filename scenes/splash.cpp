#include "scenes/splash.h"

#include "ads/j_ads.h"
#include "core/runtime.h"
#include "data/pref_set_up_manager.h"
#include "menu/splash_loader.h"
#include "scenes/hub.h"
#include "scenes/progress_bar.h"
#include "scenes/ui_builder.h"

namespace ps {

void BuildSplash(Runtime& rt, const BuiltInSettings& settings, HubSdks sdks) {
  UiBuilder ui(rt);
  GameObject& canvas = ui.Canvas("splashCanvas");
  GameObject& bgObject = ui.Group(canvas, "splashBg", Rect::Fill());
  auto& bg = bgObject.AddComponent<RawImage>();
  bg.texture = "splash";
  bg.color = Color::Hex(0x1b2633);
  Text& title = ui.Label(bgObject, "splashTitle", "PARKSHIFT",
                         Rect::At({0.5f, 0.5f}, {0, 40}, {1000, 110}), 76, true);
  title.outline = true;
  Text& tagline = ui.Label(bgObject, "splashTagline", "PARK IT. SHIFT IT. MASTER THE BAY.",
                           Rect::At({0.5f, 0.5f}, {0, -40}, {900, 50}), 28, true);
  tagline.color = Color::Hex(0xf2c511);
  // The way on comes after 4 s: the bar fills over the same wait.
  ProgressBar(ui, bgObject, "splashProgress", Rect::At({0.5f, 0.5f}, {0, -150}, {640, 28}), 4);

  // First-run defaults before anything reads them (the daily reward's time).
  rt.CreateObject("PrefSetUpManager").AddComponent<PrefSetUpManager>();

  // The service hub lives for the whole run, with the built-in settings
  // (JAds) on its root; the configuration comes through the HTTP client.
  HubWiring wiring;
  wiring.fetchOverHttp = true;
  wiring.configUrl = settings.xmlUrlAndroid;
  wiring.appId = settings.appId;
  wiring.imagePathUrl = settings.imagePathUrl;
  wiring.admob = sdks.admob;
  wiring.videoAds = sdks.videoAds;
  wiring.gameServices = sdks.gameServices;
  wiring.leaderboardId = settings.googleLeaderBoardAndroidID;
  wiring.achievementIds = settings.googleAchievementIDs;
  wiring.analyticsUrl = settings.analyticsUrl;
  wiring.remoteValuesUrl = settings.remoteValuesUrl;
  GameObject& hub = BuildHub(rt, wiring);
  hub.AddComponent<JAds>().Set(settings);

  auto& loader = rt.CreateObject("SplashLoader").AddComponent<SplashLoader>();
  loader.bg = &bg;
  loader.adsParents = &hub;
}

}  // namespace ps
