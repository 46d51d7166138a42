#include "scenes/hub.h"

#include <fstream>
#include <sstream>

#include "ads/ads_data_helper.h"
#include "ads/big_ad_2017.h"
#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_all_calls.h"
#include "ads/j_google_ads.h"
#include "ads/j_more_game_list.h"
#include "ads/j_reward_video_handler.h"
#include "ads/j_video_ads.h"
#include "ads/small_ad_2017.h"
#include "core/log.h"
#include "core/runtime.h"
#include "levelfile/content.h"
#include "scenes/free_credit_page.h"
#include "scenes/http_form_poster.h"
#include "scenes/share_sheet.h"
#include "scenes/promo_pages.h"
#include "scenes/ui_builder.h"
#include "services/j_facebook.h"
#include "services/j_firebase_manager.h"
#include "services/j_game_services.h"
#include "services/j_notification.h"
#include "services/studio_analytics.h"
#include "services/toast_board.h"

namespace ps {
namespace {

std::string ReadRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::ErrorOnce("hub.record", "no packaged ad configuration at " + path);
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Analytics and remote values on an object of their own, which keeps
// itself across scene loads and starts by itself.
void BuildAnalytics(Runtime& rt, const HubWiring& wiring) {
  GameObject& object = rt.CreateObject("JFirebaseManager");
  auto& studio = object.AddComponent<StudioAnalytics>();
  studio.collectorUrl = wiring.analyticsUrl;
  studio.remoteValuesUrl = wiring.remoteValuesUrl;
  studio.appId = wiring.appId;
  object.AddComponent<JFirebaseManager>().sdk = &studio;
}

// The toasts' own canvas, a root of its own above every other; nothing on
// it takes a press.
void BuildToasts(Runtime& rt) {
  UiBuilder ui(rt);
  GameObject& canvas = ui.Canvas("toastCanvas", ToastBoard::kSortOrder);
  auto& board = canvas.AddComponent<ToastBoard>();
  board.panel = &ui.Panel(canvas, "toast", Rect::At({0.5f, 0}, {0, 96}, {480, 64}),
                          Color::Hex(0x101418, 0.85f), 24);
  board.panel->raycastTarget = false;
  board.label = &ui.Label(board.panel->gameObject(), "toastText", "", Rect::Fill(), 26);
  board.label->raycastTarget = false;
}

}  // namespace

GameObject& BuildHub(Runtime& rt, const HubWiring& wiring) {
  Runtime::BuildScope scope(rt);
  GameObject& root = rt.CreateObject("adsParents");
  rt.CreateObject("JAllCalls", &root).AddComponent<JAllCalls>();
  // The configuration holder before the controller, which takes it at start.
  rt.CreateObject("AdsDataHelper", &root).AddComponent<AdsDataHelper>();

  // The promotion pages' host with the promotions on its object; the
  // services under it stay off until the controller finds the device gets
  // ads and services.
  GameObject& handlerObject = rt.CreateObject("JAdsHandler", &root);
  handlerObject.AddComponent<BigAd2017>();
  handlerObject.AddComponent<SmallAd2017>();
  handlerObject.AddComponent<JMoreGameList>();
  auto& handler = handlerObject.AddComponent<JAdsHandler>();
  BuildPromoPages(rt, handler);
  handler.adsParent = &rt.CreateObject("adsParent", &handlerObject);
  handler.adsParent->SetActive(false);
  rt.CreateObject("JGoogleAds", handler.adsParent).AddComponent<JGoogleAds>().sdk = wiring.admob;
  rt.CreateObject("JVideoAds", handler.adsParent).AddComponent<JVideoAds>().sdk = wiring.videoAds;
  rt.CreateObject("JRewardVideoHandler", handler.adsParent).AddComponent<JRewardVideoHandler>();
  GameObject& services = rt.CreateObject("JGameServices", &root);
  auto& gameServices = services.AddComponent<JGameServices>();
  gameServices.sdk = wiring.gameServices;
  gameServices.leaderboardId = wiring.leaderboardId;
  gameServices.achievementIds = wiring.achievementIds;
  gameServices.onSignedIn = [] {
    if (JAllCalls::instance) JAllCalls::instance->CallBackSignInGoogle();
  };
  handler.gameServices = &gameServices;
  services.SetActive(false);
  GameObject& notification = rt.CreateObject("JNotification", &root);
  handler.notifcation = &notification.AddComponent<JNotification>();
  notification.SetActive(false);
  auto& facebook = rt.CreateObject("JFacebook", &root).AddComponent<JFacebook>();
  // The sheet and the free-coins page draw on canvases of their own, kept
  // for the run like the hub; the page is the display host's to show.
  facebook.sheet = &BuildShareSheet(rt);
  facebook.icon = "splash";
  handler.freeCreditPage = &BuildFreeCreditPage(rt);
  BuildToasts(rt);
  BuildAnalytics(rt, wiring);

  auto& controller = rt.CreateObject("JAdController", &root).AddComponent<JAdController>();
  controller.poster = wiring.poster;
  if (!controller.poster && wiring.fetchOverHttp)
    controller.poster = &root.AddComponent<HttpFormPoster>();
  controller.builtIn = {wiring.configUrl, wiring.appId, wiring.imagePathUrl};
  controller.adsHandler = &handler;
  controller.defaultServerData =
      ReadRecord(wiring.defaultRecordPath.empty() ? ContentDir() + "/ads_default.txt"
                                                  : wiring.defaultRecordPath);
  return root;
}

}  // namespace ps
