/*
 * Carries the daily reward from the due message to the paid claim. GainSomethingByTime lights the
 * stored day's button and opens the panel. OnClaimReward goes through ClaimedNow, which advances
 * the day, restarts the timer by message and shrinks the panel, and then adds the coins. The day
 * lives in the store under "GameDay", while private flags hold this object to one opening, one
 * claim and one payment.
 */
#include "rewards/daily_reward.h"

#include "core/animator.h"
#include "core/log.h"
#include "core/particle_system.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_notification.h"

namespace ps {
namespace {

constexpr int kDaysInCycle = 4;

void Highlight(Button* b, bool on) {
  if (!b) return;
  b->interactable = on;
  if (auto* anim = b->GetComponent<Animator>()) anim->SetEnabled(on);
  if (auto* shine = b->GetComponent<ParticleSystem>()) shine->SetEnabled(on);
}

bool InCycle(int day) { return day >= 1 && day <= kDaysInCycle; }

int StoredDay() { return Runtime::Get().prefs().GetInt("GameDay", 1); }

}  // namespace

// SubTimer sends "GainSomethingByTime" as a string, so the entry here must stay equal to it.
const MethodTable* DailyReward::Methods() const {
  static const MethodTable table{
      {"GainSomethingByTime", Bind<&DailyReward::GainSomethingByTime>()},
      {"AnimateToUP", Bind<&DailyReward::AnimateToUP>()},
  };
  return &table;
}

// A day outside the cycle (a store changed from outside) counts as day 1:
// no claim button would be offered for it, and only a claim closes the panel.
int DailyReward::GetDay() {
  const int day = StoredDay();
  return InCycle(day) ? day : 1;
}

void DailyReward::SetDay(int day) {
  Runtime::Get().prefs().SetInt("GameDay", InCycle(day) ? day : 1);
}

void DailyReward::GainSomethingByTime() {
  // The timer repeats its message at each refresh while the claim is due; without this flag the
  // opening tween would start again each time.
  if (isLoadedPanel) return;
  if (const int stored = StoredDay(); !InCycle(stored))
    log::Warn("GameDay " + std::to_string(stored) + " is not a day of the cycle; day 1 is offered");
  isGain = true;
  isLoadedPanel = true;
  SetDailyRewardPanel();
  LoadRewardPanel();
}

void DailyReward::SetDailyRewardPanel() {
  // Everything goes dark first, so that only the current day's entry ends up lit.
  for (std::size_t i = 0; i < claimButton.size(); ++i) {
    Highlight(claimButton[i], false);
    if (i < todaySymbol.size() && todaySymbol[i]) todaySymbol[i]->SetActive(false);
  }
  const int day = GetDay();
  if (day < 0) return;
  const auto d = static_cast<std::size_t>(day);
  if (d < claimButton.size()) Highlight(claimButton[d], true);
  if (d < todaySymbol.size() && todaySymbol[d]) todaySymbol[d]->SetActive(true);
}

void DailyReward::LoadRewardPanel() {
  if (!panel) return;
  panel->SetActive(true);
  runtime().tweens().ScaleTo(*panel, {1, 1, 1}, TweenParams::Over(0.25f, Ease::kEaseInCirc, 0.12f));
}

void DailyReward::UnLoadRewardPanel() {
  if (!panel) return;
  runtime().tweens().ScaleTo(*panel, {0, 0, 0}, TweenParams::Over(0.25f, Ease::kEaseInCirc, 0.12f));
}

void DailyReward::OnClaimReward(int coins) {
  // AnimateToUP claims without paying, so the claim may already be done and this call then returns
  // at once; isPaid_ is kept apart from isClaimed so that the coins can still be added.
  ClaimedNow();
  // A second tap while the panel shrinks must not pay the day twice.
  if (isPaid_) return;
  isPaid_ = true;
  GameData::AddCoins(coins);
  if (MenuLink::current) MenuLink::current->OnClaimDailyReward();
}

void DailyReward::ClaimedNow() {
  if (isClaimed) return;
  isClaimed = true;
  // SetDay closes the cycle: on day 4 it is given 5, which lies outside 1 to 4, and stores 1.
  SetDay(GetDay() + 1);
  // SubTimer answers by storing the next due time; otherwise the old one would stay due.
  gameObject().SendMessage("StartNextTime");
  isGain = false;
  if (MenuLink::current) MenuLink::current->OnClaimDailyReward();
  if (JNotification::instance) {
    runtime().prefs().SetInt("IsNotificationSet", 0);
    JNotification::instance->SetNotification(
        24, 0, 0, "Today Reward", "Today Reward is available Tap to play and claim", "game_reward");
    JNotification::instance->SetEngagementNotification();
  }
  UnLoadRewardPanel();
}

void DailyReward::AnimateToUP() { StartRoutine(ClaimAfterASecond()); }

Routine DailyReward::ClaimAfterASecond() {
  co_await WaitSeconds(1);
  ClaimedNow();
}

}  // namespace ps
