/*
 * Puts one promotion page at a time on the overlay and takes it down again. Most show operations
 * test the configuration and the promotion's readiness, trace the outcome, clear the overlay with
 * HideAllToShow and then switch on the page and the overlay. A refusal returns before the
 * clearing, so a page already up stays. HideAll closes the pages and lets isShowing drop a moment
 * later through a delayed call. Awake must run first, since it collects the promotions that the
 * tests look at.
 */
#include "ads/j_ads_handler.h"

#include "ads/ads_data_helper.h"
#include "ads/big_ad_2017.h"
#include "ads/j_ad_controller.h"
#include "ads/j_ads.h"
#include "ads/j_more_game_list.h"
#include "ads/small_ad_2017.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "data/scene_links.h"

namespace ps {
namespace {

// Pages and overlay objects are optional: one that was not wired is skipped here, so callers need
// no test of their own.
void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void JAdsHandler::Awake() {
  Publish(this);
  // Any of these may be missing from the object; the show operations then refuse.
  _bigAd2017 = GetComponent<BigAd2017>();
  _smallAd2017 = GetComponent<SmallAd2017>();
  _moreGame2017 = GetComponent<JMoreGameList>();
  // The overlay is a canvas of its own at the top of the tree.
  if (canvas_Ads) runtime().DontDestroyOnLoad(canvas_Ads->gameObject());
  if (camera_Ads) runtime().DontDestroyOnLoad(*camera_Ads);
}

const MethodTable* JAdsHandler::Methods() const {
  // HideAll's delayed call names "ResetIsShowing" as text, so renaming or dropping that entry
  // would leave isShowing set after a close.
  static const MethodTable table = {
      {"ResetIsShowing", Bind<&JAdsHandler::ResetIsShowing>()},
      {"HideAll", Bind<&JAdsHandler::HideAll>()},
      {"OnCloseBigAd", Bind<&JAdsHandler::OnCloseBigAd>()},
      {"OpenAppStore", Bind<&JAdsHandler::OpenAppStore>()},
      {"OnShowInfoExitPage", Bind<&JAdsHandler::OnShowInfoExitPage>()},
  };
  return &table;
}

void JAdsHandler::Traced(const char* page, bool shown) {
  trace::Emit("promo", {{"page", page}, {"shown", shown}});
}

// Both switches count: Overlay sets only the canvas's enabled flag, while its object may be
// inactive for another reason.
bool JAdsHandler::overlayUp() const {
  return canvas_Ads && canvas_Ads->enabled() && canvas_Ads->gameObject().activeSelf();
}

void JAdsHandler::Overlay(bool on) {
  if (canvas_Ads) canvas_Ads->SetEnabled(on);
  SetActive(camera_Ads, on);
}

void JAdsHandler::Raise(GameObject* page) {
  SetActive(page, true);
  Overlay(true);
}

// Does not set isShowing, unlike the larger pages, so the small promo does not count as a page
// being up.
void JAdsHandler::ShowCBannerAds() {
  const AdsDataHelper* config = AdsDataHelper::instance;
  const bool ok = _smallAd2017 && _smallAd2017->canShow && config && config->showCBanner;
  Traced("smallAd", ok);
  if (!ok) return;
  HideAllToShow();
  Raise(smallAd);
}

void JAdsHandler::ShowCBigAds() {
  const AdsDataHelper* config = AdsDataHelper::instance;
  const bool ok = config && !config->moreGameList.empty() && config->bigAdGame.showAds &&
                  _bigAd2017 && _bigAd2017->canShow;
  Traced("bigAd", ok);
  if (!ok) return;
  HideAllToShow();
  // Called after the clearing and before the page is raised, so the promo is prepared before the
  // overlay appears.
  _bigAd2017->ShowBigAd();
  Raise(bigAd);
  isShowing = true;
}

void JAdsHandler::ShowExitPage() {
  const AdsDataHelper* config = AdsDataHelper::instance;
  const bool ok =
      _moreGame2017 && _moreGame2017->isExitPicReady && config && config->exitGame.showAds;
  Traced("exitPage", ok);
  if (!ok) return;
  HideAllToShow();
  Raise(exitPage);
  isShowing = true;
}

void JAdsHandler::ShowExitPage2() {
  const AdsDataHelper* config = AdsDataHelper::instance;
  const bool ok =
      _moreGame2017 && _moreGame2017->isMoreGameReady && config && config->exitGame.showAds;
  Traced("exitPage2", ok);
  if (!ok) return;
  HideAllToShow();
  Raise(exitpage2);
  isShowing = true;
}

void JAdsHandler::ShowMoreGame() {
  const AdsDataHelper* config = AdsDataHelper::instance;
  // The empty test must come before moreGameList[0] is read; the short circuit keeps an empty list
  // from being indexed.
  const bool ok = _moreGame2017 && _moreGame2017->isMoreGameReady && config &&
                  !config->moreGameList.empty() && config->moreGameList[0].showAds;
  Traced("moreGames", ok);
  if (!ok) {
    // A refusal still leads somewhere: the player is sent to the built-in store address instead.
    OpenAppStore();
    return;
  }
  HideAllToShow();
  for (GameObject* o : moreGameContent) SetActive(o, true);
  Overlay(true);
  isShowing = true;
}

void JAdsHandler::ShowFreeCredit() {
  Traced("freeCredit", freeCreditPage != nullptr);
  if (!freeCreditPage) return;
  Raise(freeCreditPage);
  isShowing = true;
}

// Clears the way for the next page. Unlike HideAll it schedules no reset of isShowing, because the
// caller is about to raise a page. The network banner is hidden too.
void JAdsHandler::HideAllToShow() {
  HideBanner();
  HideMoreGame();
  for (GameObject* o : {smallAd, bigAd, exitPage, exitpage2}) SetActive(o, false);
  Overlay(false);
}

void JAdsHandler::HideAll() {
  CheckJPlusState();
  HideMoreGame();
  SetActive(smallAd, false);
  if (_smallAd2017) _smallAd2017->DeTween();
  for (GameObject* o : {bigAd, exitPage, exitpage2}) SetActive(o, false);
  Overlay(false);
  SetActive(freeCreditPage, false);
  // For 0.25 s after the close isShowing remains true, so code that reads it still sees a page up.
  Invoke("ResetIsShowing", kShowingAfterHide);
}

void JAdsHandler::HideMoreGame() {
  for (GameObject* o : moreGameContent) SetActive(o, false);
}

void JAdsHandler::HideBanner() {
  if (JAdController::instance) JAdController::instance->HideBanner();
}

// With a clickable promo and noOfTimeClose at 0, the first call opens closeUrl and leaves the page
// up; the next finds 1 and hides everything. A promo that is missing or not clickable is hidden at
// once.
void JAdsHandler::OnCloseBigAd() {
  if (noOfTimeClose > 0 || !_bigAd2017 || !_bigAd2017->canclickable) {
    HideAll();
    return;
  }
  ++noOfTimeClose;
  OpenUrl(closeUrl);
}

void JAdsHandler::OpenAppStore() {
  if (JAds::instance) OpenUrl(JAds::instance->moreGameUrlAndroid);
}

void JAdsHandler::OpenUrl(const std::string& _url) { runtime().platform().OpenUrl(_url); }

void JAdsHandler::OnShowInfoExitPage() {
  if (exitPageInfoContent.empty() || !exitPageInfoContent[0]) return;
  // The first element decides for all: if it is on, every element goes off, even where their
  // states differed.
  SetInfoContentVisibilityTo(!exitPageInfoContent[0]->activeSelf());
}

void JAdsHandler::SetInfoContentVisibilityTo(bool val) {
  for (GameObject* o : exitPageInfoContent) SetActive(o, val);
}

void JAdsHandler::ChangePositionOfCBanner(const std::string& type) {
  if (type != "Fail" && type != "Com") return;
  if (!_smallAd2017 || !_smallAd2017->adPic) return;
  if (auto* rect = _smallAd2017->adPic->GetComponent<RectTransform>())
    rect->SetAnchoredPosition(kCBannerPosition);
}

void JAdsHandler::CheckJPlusState() {
  if (JPlusState) JPlusState->text.clear();
}

void JAdsHandler::OnQuitExitPage() { runtime().platform().Quit(); }

void JAdsHandler::OnStayExitPage() {
  if (MenuLink::current)
    MenuLink::current->HideExitPage();
  else
    HideAll();
}

}  // namespace ps
