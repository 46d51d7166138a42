/*
 * Shows and hides the video offer by scale, fills its text from the loaded menu, and passes
 * acceptance on to that menu.
 */
#include "rewards/video_pop_up.h"

#include "core/runtime.h"
#include "core/ui.h"
#include "data/scene_links.h"

namespace ps {
namespace {

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again and the loop ends. `from` must not be empty, as an empty string is found at every
// position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

void VideoPopUp::ShowPopUp() {
  runtime().tweens().ScaleTo(gameObject(), {1, 1, 1},
                             TweenParams::Over(0.45f, Ease::kEaseOutSine, 0.45f));
  if (msg) msg->text = GetExpectedStr(upgradeUnlockStr);
}

std::string VideoPopUp::GetExpectedStr(const std::string& text) {
  std::string out = text;
  if (MenuLink* menu = MenuLink::current) {
    ReplaceAll(out, "XTIME", std::to_string(menu->GetNVideoCount()));
    ReplaceAll(out, "UPGRADETYPE", menu->GetUpgradeType());
  }
  return out;
}

void VideoPopUp::Close() {
  runtime().tweens().ScaleTo(gameObject(), {0, 0, 0}, TweenParams::Over(0.35f, Ease::kEaseOutSine));
}

void VideoPopUp::Ok() {
  if (MenuLink::current) MenuLink::current->UnlockUpgradeByVideo();
}

}  // namespace ps
