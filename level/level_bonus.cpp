#include "level/level_bonus.h"

#include <string>

#include "ads/j_all_calls.h"
#include "core/log.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "core/ui.h"
#include "data/game_data.h"

namespace ps {
namespace {

constexpr int kLosingBox = 3;

void HideAllHubViews() {
  if (JAllCalls::instance) JAllCalls::instance->HideAll();
}

GameObject* ObjectOf(Text* text) { return text ? &text->gameObject() : nullptr; }

void MoveLocalY(Runtime& rt, GameObject* o, float y) {
  if (!o) return;
  Vec3 p = o->transform().localPosition();
  rt.tweens().MoveTo(*o, {p.x, y, p.z}, TweenParams::Over(1));
}

}  // namespace

void LevelBonus::OpenMinutesRewards() {
  if (minutesRewards)
    owner_.runtime().tweens().ScaleTo(*minutesRewards, {1, 1, 1},
                                      TweenParams::Over(0.5f, Ease::kLinear));
}

bool LevelBonus::OnClaim10Min() {
  if (minutesRewardPaid) return false;
  HideAllHubViews();
  GameData::AddCoins(100);
  owner_.StartRoutine(AnimateCoins());
  return true;
}

bool LevelBonus::XCoinsClaim() {
  if (minutesRewardPaid) return false;
  HideAllHubViews();
  return true;
}

Routine LevelBonus::AnimateCoins() {
  minutesRewardPaid = true;
  if (coinsAnimationPack) coinsAnimationPack->SetActive(true);
  co_await WaitSeconds(1);
  if (minutesRewards) {
    float z = minutesRewards->transform().localScale().z;
    owner_.runtime().tweens().ScaleTo(*minutesRewards, {0, 0, z},
                                      TweenParams::Over(0.5f, Ease::kLinear, 0.25f));
  }
  if (onClaimed) onClaimed();
}

void LevelBonus::SwipeTheLuckyBoxes() {
  for (int i = 1; i <= 3; ++i)
    if (!luckyBoxes[static_cast<std::size_t>(i)]) return;
  // Row r: which of the old places P1..P3 boxes 1, 2 and 3 take.
  static constexpr int kPlaces[7][3] = {{0, 0, 0}, {1, 2, 3}, {2, 1, 3}, {3, 2, 1},
                                        {3, 1, 2}, {1, 3, 2}, {2, 3, 1}};
  Vec3 old[4];
  for (int i = 1; i <= 3; ++i)
    old[i] = luckyBoxes[static_cast<std::size_t>(i)]->transform().localPosition();
  int r = random::Range(1, 7);
  for (int i = 1; i <= 3; ++i)
    luckyBoxes[static_cast<std::size_t>(i)]->transform().SetLocalPosition(old[kPlaces[r][i - 1]]);
}

void LevelBonus::ShowRewards(int currentNo) {
  if (currentNo < 1 || currentNo > 3) {
    log::Warn("lucky box with reward number " + std::to_string(currentNo));
    return;
  }
  // One pick per panel: a second box tapped while the first one's outcome
  // plays would give both the win and the loss.
  if (luckyNo != 0) return;
  luckyNo = currentNo;
  if (GameObject* label = ObjectOf(rewardNo[static_cast<std::size_t>(currentNo)]))
    label->SetActive(true);
  if (currentNo == kLosingBox) {
    owner_.StartRoutine(ShowLuckyReward());
    return;
  }
  for (int i = 1; i <= 3; ++i)
    if (i != currentNo && luckyBoxes[static_cast<std::size_t>(i)])
      luckyBoxes[static_cast<std::size_t>(i)]->SetActive(false);
  if (GameObject* box = luckyBoxes[static_cast<std::size_t>(currentNo)]; box && middlePos) {
    Vec3 to = middlePos->transform().localPosition();
    to.z = box->transform().localPosition().z;
    owner_.runtime().tweens().MoveTo(*box, to, TweenParams::Over(1, Ease::kEaseOutExpo, 0.25f));
  }
  for (GameObject* b : luckyBtns)
    if (b) b->SetActive(true);
}

Routine LevelBonus::ShowLuckyReward() {
  co_await WaitSeconds(0.55f);
  for (int i = 1; i <= 3; ++i) {
    auto n = static_cast<std::size_t>(i);
    if (GameObject* box = exploder[n].get()) box->SendMessage("ExplodeNow");
    if (GameObject* label = ObjectOf(rewardNo[n])) label->SetActive(true);
    co_await WaitSeconds(i < 3 ? 0.55f : 1.0f);
  }
  for (GameObject* b : unluckyBtns)
    if (b) b->SetActive(true);
  if (textForBetterThenNExtTime) textForBetterThenNExtTime->text = "Better Luck Next Time";
}

void LevelBonus::OnLucky() {
  Runtime& rt = owner_.runtime();
  if (Text* label = luckyNo ? rewardNo[static_cast<std::size_t>(luckyNo)] : nullptr) {
    label->SetEnabled(false);
    rt.tweens().ScaleTo(label->gameObject(), {100, 100, 100}, TweenParams::Over(3, Ease::kLinear));
  }
  MoveLocalY(rt, titeLuckyPanel, 470);
  MoveLocalY(rt, bottomTextLuckyPanel, -470);
  DisableLuckButtons();
}

void LevelBonus::OnUnlucky() {
  if (Text* label = luckyNo ? rewardNo[static_cast<std::size_t>(luckyNo)] : nullptr)
    label->SetEnabled(false);
  for (int i = 1; i <= 3; ++i) {
    GameObject* box = luckyBoxes[static_cast<std::size_t>(i)];
    if (box && box->parent())
      owner_.runtime().tweens().ScaleTo(*box->parent(), {0, 0, 0},
                                        TweenParams::Over(0.2f, Ease::kLinear));
  }
}

void LevelBonus::DisableLuckButtons() {
  for (GameObject* b : luckyBtns)
    if (b) b->SetActive(false);
  for (GameObject* b : unluckyBtns)
    if (b) b->SetActive(false);
}

}  // namespace ps
