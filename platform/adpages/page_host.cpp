/*
 * Runs the ad pages as a small per-frame state machine. ShowFullScreen builds the widgets, stores
 * the page in `page_` and freezes the game; from then on AdPageDriver calls Tick once a frame,
 * which sends the callbacks and swaps the controls, until a control's listener reaches Close.
 * While `page_` is set a second page is refused, so it is cleared before the game hears of the
 * close. The banner is separate from all this and needs no ticking.
 */
#include "platform/adpages/page_host.h"

#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"

namespace ps {
namespace {

// Above every scene's canvas: pages over the banner, the banner over the game.
constexpr int kPageSortOrder = 1000;
constexpr int kBannerSortOrder = 999;

const char* KindName(AdPageKind kind) {
  switch (kind) {
    case AdPageKind::kInterstitial:
      return "interstitial";
    case AdPageKind::kInterstitialVideo:
      return "interstitialVideo";
    case AdPageKind::kRewardedVideo:
      return "rewardedVideo";
  }
  return "";
}

GameObject& KeptCanvas(Runtime& rt, const char* name, int sortOrder) {
  GameObject& o = rt.CreateObject(name);
  o.AddComponent<Canvas>().sortOrder = sortOrder;
  rt.DontDestroyOnLoad(o);
  o.SetActive(false);
  return o;
}

// A null button is fine: only rewarded videos have a skip control.
void Show(Button* b, bool on) {
  if (b) b->gameObject().SetActive(on);
}

}  // namespace

// Unscaled time, since the freeze stops the game's clock and a scaled delta would never bring up
// the close control.
void AdPageDriver::Update() {
  if (host) host->Tick(runtime().clock().unscaledDeltaTime);
}

// `host` is cleared before the call, so no later Update can reach the host through it.
void AdPageDriver::OnDestroy() {
  if (host) std::exchange(host, nullptr)->Detach();
}

PageHost::PageHost(Runtime& runtime) : rt_(runtime), freeze_(runtime) {}

// Made with the first ad shown, so a run that shows none has none of them.
bool PageHost::Ready() {
  if (driver_) return true;
  if (made_) return false;  // the runtime took them: it is going
  made_ = true;
  GameObject& driver = rt_.CreateObject("adPages");
  rt_.DontDestroyOnLoad(driver);
  driver.AddComponent<AdPageDriver>().host = this;
  driver_ = &driver;
  pageCanvas_ = &KeptCanvas(rt_, ad_page_names::kPageCanvas, kPageSortOrder);
  bannerCanvas_ = &KeptCanvas(rt_, ad_page_names::kBannerCanvas, kBannerSortOrder);
  return true;
}

PageHost::~PageHost() {
  GameObject* driver = driver_.get();
  if (!driver) return;  // the runtime went first and took everything
  // The driver is destroyed later than this, and its OnDestroy would then call Detach on a host
  // that no longer exists.
  if (auto* d = driver->GetComponent<AdPageDriver>()) d->host = nullptr;
  // A page the network never hears about again: the game must not stay frozen.
  if (page_) {
    DropPageWidgets();
    page_.reset();
    freeze_.End();
  }
  for (ObjectRef* o : {&driver_, &pageCanvas_, &bannerCanvas_})
    if (GameObject* g = o->get()) rt_.Destroy(*g);
}

void PageHost::Detach() {
  // Nothing is restored: the runtime the state lived in is going.
  page_.reset();
  // `made_` stays true, so Ready refuses from here on instead of making new objects in a runtime
  // that is going.
  driver_ = pageCanvas_ = bannerCanvas_ = banner_ = ObjectRef();
}

bool PageHost::ShowFullScreen(AdPageKind kind, const std::string& network, const std::string& unit,
                              float videoSeconds, AdPageCallbacks callbacks) {
  if (page_ || !Ready()) return false;
  GameObject* canvas = pageCanvas_.get();
  if (!canvas) return false;
  auto page = std::make_unique<Page>();
  page->kind = kind;
  page->network = network;
  page->unit = unit;
  // For example 0, -3 or NaN plays for 5 s and 1000 is cut to 600 s; a card ignores the length.
  if (kind != AdPageKind::kInterstitial) {
    if (!std::isfinite(videoSeconds) || videoSeconds <= 0) {
      log::Warn("ad page: a video of " + std::to_string(videoSeconds) + " s plays for " +
                std::to_string(static_cast<int>(kDefaultVideoSeconds)) + " s");
      videoSeconds = kDefaultVideoSeconds;
    }
    page->seconds = std::min(videoSeconds, kLongestVideoSeconds);
  }
  page->callbacks = std::move(callbacks);
  page->view = BuildFullScreenPage(
      *canvas, kind, network, unit,
      [this] {
        if (page_) Close(page_->kind == AdPageKind::kInterstitial || page_->ranToEnd);
      },
      [this] {
        if (page_ && !page_->ranToEnd) Close(false);
      });
  page_ = std::move(page);
  ShowCountdown(*page_);
  canvas->SetActive(true);
  trace::Emit("adpage",
              {{"state", "open"}, {"kind", KindName(kind)}, {"network", network}, {"unit", unit}});
  // Frozen only after the last early return, so a refused page never leaves the game stopped.
  freeze_.Begin();
  return true;
}

void PageHost::Tick(float realDelta) {
  if (!page_) return;
  freeze_.Hold();
  Page& page = *page_;
  if (freeze_.TakeBackKey()) {
    // The back key does what the control in sight does; none in sight, nothing.
    if (page.view.close && page.view.close->gameObject().activeSelf()) {
      page.view.close->Click();
      return;
    }
    if (page.view.skip && page.view.skip->gameObject().activeSelf()) {
      page.view.skip->Click();
      return;
    }
  }
  // Sent by the first Tick and not by ShowFullScreen, so the caller has its result before any
  // callback. A copy is called, since the callback may close the page and destroy the original
  // while it runs.
  if (!page.openedSent) {
    page.openedSent = true;
    if (auto opened = page.callbacks.opened) opened();
    if (!page_) return;  // closed from inside the callback
  }
  page.elapsed += realDelta;
  if (page.kind == AdPageKind::kInterstitial) {
    if (page.elapsed >= kCardCloseDelay) Show(page.view.close, true);
    return;
  }
  if (page.ranToEnd) return;
  if (page.elapsed < page.seconds) {
    ShowCountdown(page);
    return;
  }
  // The close listener reads this to report a completed video, so it is set before that control
  // shows; it also makes this block run once.
  page.ranToEnd = true;
  ShowCountdown(page);
  Show(page.view.skip, false);
  Show(page.view.close, true);
  trace::Emit("adpage", {{"state", "completed"}, {"kind", KindName(page.kind)}});
  if (auto completed = page.callbacks.completed) completed();
}

void PageHost::ShowCountdown(const Page& page) {
  if (!page.view.countdown) return;
  const float left = std::max(0.0f, page.seconds - page.elapsed);
  // Rounded up, so a running video never reads 0: 3.2 s into 5 s leaves 1.8, shown as 2, with the
  // bar at 1 - 1.8 / 5 = 0.64.
  const int seconds = static_cast<int>(std::ceil(left));
  std::string text;
  if (page.kind == AdPageKind::kRewardedVideo)
    text = page.ranToEnd ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
  else
    text = page.ranToEnd ? "" : "Video ends in " + std::to_string(seconds);
  page.view.countdown->text = text;
  if (page.view.progress)
    page.view.progress->fillAmount = page.seconds > 0 ? 1 - left / page.seconds : 1;
}

void PageHost::DropPageWidgets() {
  FullScreenView& v = page_->view;
  // Destroyed at the safe point; no tap may reach a listener before then.
  for (Button* b : {v.close, v.skip})
    if (b) b->RemoveAllListeners();
  if (v.root) rt_.Destroy(*v.root);
  if (GameObject* canvas = pageCanvas_.get()) canvas->SetActive(false);
}

// Needs a page up. A control can be used before Tick has sent `opened`; it is then sent here, so
// `closed` never comes without it.
void PageHost::Close(bool completed) {
  DropPageWidgets();
  // Moved out first, so a callback may show the next page at once, and the callbacks stay alive
  // even if one destroys the host.
  std::unique_ptr<Page> page = std::move(page_);
  trace::Emit("adpage",
              {{"state", "closed"}, {"kind", KindName(page->kind)}, {"completed", completed}});
  freeze_.End();
  // Last, as the host may be gone once a callback returns.
  if (!page->openedSent && page->callbacks.opened) page->callbacks.opened();
  if (page->callbacks.closed) page->callbacks.closed(completed);
}

void PageHost::ShowBanner(const std::string& unit, bool top) {
  if (!Ready()) return;
  GameObject* canvas = bannerCanvas_.get();
  if (!canvas) return;
  if (GameObject* old = banner_.get()) rt_.Destroy(*old);
  banner_ = &BuildBanner(*canvas, unit, top);
  canvas->SetActive(true);
  trace::Emit("adpage", {{"state", "open"}, {"kind", "banner"}, {"unit", unit}, {"top", top}});
}

void PageHost::HideBanner() {
  GameObject* banner = banner_.get();
  if (!banner) return;
  rt_.Destroy(*banner);
  // Cleared by hand, so BannerUp turns false now and not when the strip is actually destroyed.
  banner_ = ObjectRef();
  if (GameObject* canvas = bannerCanvas_.get()) canvas->SetActive(false);
  trace::Emit("adpage", {{"state", "closed"}, {"kind", "banner"}});
}

}  // namespace ps
