// The reward pieces a scene carries: the message pop-up, the daily reward
// panel, the video-unlock offer and the simulated reward video. Each builder
// makes the widgets, wires every reference and returns the component.
#pragma once

#include <array>

namespace ps {

class DailyReward;
class GameObject;
class PopUpManager;
class TestRewardVideo;
class UiBuilder;
class VideoPopUp;

// The coins each day of the four-day cycle pays, by day number (0 unused).
inline constexpr std::array<int, 5> kDailyRewardCoins = {0, 100, 250, 500, 1000};

PopUpManager& BuildPopUp(UiBuilder& ui, GameObject& canvas);
DailyReward& BuildDailyRewardPanel(UiBuilder& ui, GameObject& canvas);
VideoPopUp& BuildVideoPopUp(UiBuilder& ui, GameObject& canvas);
// Its own canvas, so it can outlive the scene that built it.
TestRewardVideo& BuildTestRewardVideo(UiBuilder& ui);

}  // namespace ps
