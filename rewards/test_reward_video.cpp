/*
 * Simulates a reward video with a timed panel. ShowRewardVideo notes the start time, Update counts
 * down while the panel is visible and reveals the close button at the end, and OnClose notifies
 * the level and menu controllers before it hides the panel.
 */
#include "rewards/test_reward_video.h"

#include <cmath>
#include <string>

#include "core/runtime.h"
#include "core/ui.h"
#include "data/scene_links.h"
#include "rewards/reward_video.h"

namespace ps {
namespace {

std::string Whole(float v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

void TestRewardVideo::Awake() {
  // Returns before Publish because RequestRewardVideo asks a published instance first; publishing
  // here would keep requests from the ad networks.
  if (!NoAdNetwork()) {
    gameObject().SetActive(false);
    return;
  }
  // Every scene builds one; the first keeps serving, later copies would
  // pile up across scene loads.
  if (instance && instance != this && !instance->destroyed()) {
    runtime().Destroy(gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(gameObject());
  Publish(this);
}

void TestRewardVideo::Start() {
  if (videoTimeSettingSlider) videoTimeSettingSlider->SetValue(videoMaxTime);
  if (sliderCurrentValText)
    sliderCurrentValText->text =
        Whole(videoTimeSettingSlider ? videoTimeSettingSlider->value() : videoMaxTime);
}

void TestRewardVideo::Update() {
  if (!panel || !panel->activeInHierarchy()) return;
  // The extra second makes up for rounding down: with 15 set, 0.2 seconds in leaves 15.8 and shows
  // 15. The close button appears after 16 seconds.
  currentTime = videoMaxTime + 1 - static_cast<float>(GameTime() - startTime);
  if (timeLeftTxt) timeLeftTxt->text = currentTime > 0 ? Whole(std::floor(currentTime)) : "";
  if (currentTime <= 0) {
    currentTime = 0;
    if (closeBtn) closeBtn->SetActive(true);
  }
}

void TestRewardVideo::ShowRewardVideo() {
  startTime = static_cast<float>(GameTime());
  if (closeBtn) closeBtn->SetActive(false);
  if (panel) panel->SetActive(true);
}

void TestRewardVideo::OnClose() {
  if (LevelLink::current) LevelLink::current->OnCallBackVideo();
  if (MenuLink::current) MenuLink::current->OnCallBackVideo();
  if (panel) panel->SetActive(false);
}

void TestRewardVideo::SliderChange() {
  if (!videoTimeSettingSlider) return;
  // Update reads this value each frame, so moving the slider during a video changes the time left.
  videoMaxTime = videoTimeSettingSlider->value();
  if (sliderCurrentValText) sliderCurrentValText->text = Whole(videoMaxTime);
}

}  // namespace ps
