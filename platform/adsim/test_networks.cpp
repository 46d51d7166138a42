/*
 * Builds the simulated networks that the profile enables and keeps a null pointer for one switched
 * off, which the idle check and stopping both skip.
 */
#include "platform/adsim/test_networks.h"

#include <chrono>
#include <thread>

#include "platform/adsim/sim_admob.h"
#include "platform/adsim/sim_video_ads.h"

namespace ps {

// Each network copies its part of `profile` but keeps a reference to `pages`, so the page host
// must outlive this object.
TestAdNetworks::TestAdNetworks(Runtime& runtime, AdPageHost& pages, const AdProfile& profile,
                               std::set<std::string> interstitialVideoUnits) {
  if (profile.admob.enabled)
    admob_ = std::make_unique<SimAdMob>(runtime, pages, profile.admob,
                                        std::move(interstitialVideoUnits));
  if (profile.video.enabled) video_ = std::make_unique<SimVideoAds>(runtime, pages, profile.video);
}

// May follow an explicit Stop, so stopping twice has to be harmless.
TestAdNetworks::~TestAdNetworks() { Stop(); }

AdMobSdk* TestAdNetworks::admob() { return admob_.get(); }
VideoAdSdk* TestAdNetworks::videoAds() { return video_.get(); }

bool TestAdNetworks::Idle() const {
  return (!admob_ || admob_->thread().idle()) && (!video_ || video_->idle());
}

void TestAdNetworks::Settle() const {
  // Gives up silently after 200 ms, so returning doesn't prove Idle().
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (!Idle() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
}

void TestAdNetworks::Stop() {
  if (admob_) admob_->Stop();
  if (video_) video_->Stop();
}

}  // namespace ps
