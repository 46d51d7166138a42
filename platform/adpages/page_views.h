// The widgets of the ad pages, laid out as the test ads of mobile SDKs
// look at 1280x720: a bar with the "Test Ad" badge and the network and
// unit, a coloured creative, and the controls. Building only: the host
// runs the timing and decides what shows.
#pragma once

#include <functional>
#include <string>

#include "core/ad_page_host.h"
#include "core/math.h"

namespace ps {

class Button;
class GameObject;
class Image;
class Text;

namespace ad_page_names {
inline constexpr const char* kPageCanvas = "adPageCanvas";
inline constexpr const char* kBannerCanvas = "adBannerCanvas";
inline constexpr const char* kPage = "adPage";
inline constexpr const char* kCreative = "adCreative";
inline constexpr const char* kCountdown = "adCountdownTxt";
inline constexpr const char* kProgress = "adProgress";
inline constexpr const char* kClose = "adCloseBtn";
inline constexpr const char* kSkip = "adSkipBtn";
inline constexpr const char* kBanner = "adBanner";
}  // namespace ad_page_names

// The colours the screenshot tests look for.
namespace ad_page_colours {
inline constexpr Color kBackdrop = Color::Hex(0x0d1117);
inline constexpr Color kBar = Color::Hex(0x202124);
inline constexpr Color kBadge = Color::Hex(0xfbbc04);
inline constexpr Color kInterstitial = Color::Hex(0x1a73e8);
inline constexpr Color kVideo = Color::Hex(0x8e24aa);
inline constexpr Color kRewarded = Color::Hex(0x1e8e3e);
inline constexpr Color kTrack = Color::Hex(0x3c4043);
inline constexpr Color kClose = Color::Hex(0xf1f3f4);
inline constexpr Color kSkip = Color::Hex(0x5f6368);
inline constexpr Color kBanner = Color::Hex(0xffffff);
}  // namespace ad_page_colours

// A 320x50 dp banner on a phone some 400 dp tall held sideways.
inline constexpr Vec2 kBannerSize{576, 90};

struct FullScreenView {
  GameObject* root = nullptr;  // the page, under the page canvas
  Text* countdown = nullptr;   // videos: the seconds left, then the outcome
  Image* progress = nullptr;   // videos: the share played
  Button* close = nullptr;     // hidden until the host shows it
  Button* skip = nullptr;      // rewarded videos only
};

// Under `canvas`; `onClose` and `onSkip` are the controls' listeners.
FullScreenView BuildFullScreenPage(GameObject& canvas, AdPageKind kind, const std::string& network,
                                   const std::string& unit, std::function<void()> onClose,
                                   std::function<void()> onSkip);

// The strip at the top or the bottom edge of `canvas`, centred.
GameObject& BuildBanner(GameObject& canvas, const std::string& unit, bool top);

}  // namespace ps
