// The stand-in for the ad networks' reward video: a panel that counts down
// the video's length, then offers a close control that calls the loaded
// scene controllers back as a watched video does. It lives only where the
// service hub is absent (a scene started on its own), and then keeps
// itself across scene loads; under the hub the ad networks play videos.
#pragma once

#include "core/component.h"
#include "core/published.h"

namespace ps {

class Slider;
class Text;

class TestRewardVideo : public Component, public Published<TestRewardVideo> {
 public:
  static inline float videoMaxTime = 15;  // seconds; shared by every instance, kept across scenes

  // --- scene references
  Text* timeLeftTxt = nullptr;
  GameObject* closeBtn = nullptr;
  GameObject* panel = nullptr;
  Slider* videoTimeSettingSlider = nullptr;
  Text* sliderCurrentValText = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowRewardVideo();
  void OnClose();
  void SliderChange();

 private:
  float startTime = 0;
  float currentTime = 0;
};

}  // namespace ps
