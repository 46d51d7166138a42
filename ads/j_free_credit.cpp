/*
 * Pays the player for subscribing to the channel or watching a video, judged by how long the app
 * was out of focus. A tap stores the offer's name and the unscaled time, then opens an address.
 * When focus returns, OnApplicationFocus takes the name, so one tap is judged once, and the
 * offer's judge refuses with a toast or pays. Entries whose credit key is already set are greyed.
 */
#include "ads/j_free_credit.h"

#include <algorithm>
#include <string>

#include "ads/j_ads.h"
#include "ads/social_credit.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "data/game_data.h"

namespace ps {
namespace {

constexpr float kSubscribeAway = 3;  // real seconds, as the facade's offers
constexpr float kVideoAway = 20;

void SetUsable(Button* b, bool usable) {
  if (b) b->interactable = usable;
}

}  // namespace

void SubscribedEvent::Add(const void* owner, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  // Dropping the owner's old entry first makes a second Add replace the callback instead of
  // doubling it.
  RemoveLocked(owner);
  listeners_.emplace_back(owner, std::move(fn));
}

void SubscribedEvent::Remove(const void* owner) {
  std::lock_guard lock(mutex_);
  RemoveLocked(owner);
}

// The caller must hold mutex_; locking again here would deadlock, since std::mutex is not
// recursive.
void SubscribedEvent::RemoveLocked(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
}

bool SubscribedEvent::HasListeners() const {
  std::lock_guard lock(mutex_);
  return !listeners_.empty();
}

void SubscribedEvent::Raise() {
  decltype(listeners_) copy;
  {
    std::lock_guard lock(mutex_);
    copy = listeners_;
  }
  // Outside the lock: a listener may remove itself.
  for (auto& [owner, fn] : copy) fn();
}

void JFreeCredit::Awake() {
  Publish(this);
  CheckCreditStuff();
}

void JFreeCredit::Update() {
  if (!coinsTxt) return;
  const int coins = GameData::GetCoins();
  // shownCoins_ starts at -1, so even a balance of 0 is written on the first pass; after that the
  // text is rebuilt only on a change.
  if (coins == shownCoins_) return;
  shownCoins_ = coins;
  coinsTxt->text = std::to_string(coins);
}

void JFreeCredit::CheckCreditStuff() {
  if (social::IsSet(social::kSignInFacebook)) SetUsable(signInF, false);
  if (social::IsSet(social::kSignInGoogle)) SetUsable(signInG, false);
  if (social::IsSet(social::kSubscribeChannel)) SetUsable(subscribeYT, false);
}

void JFreeCredit::OnYoutubeSubscribeBy() {
  freeCreditType = "YouTubeBy";
  nativeOutTime = runtime().clock().unscaledTime;
  social::OpenAddress(JAds::instance ? JAds::instance->youTubeSubUrl : std::string(),
                      "the channel's subscribe page");
}

void JFreeCredit::WatchYouTubeVideo() {
  nativeOutTime = runtime().clock().unscaledTime;
  freeCreditType = "YouTubeVideo";
  const int pick = random::Range(0, static_cast<int>(youTubeVideoUrl.size()));
  social::OpenAddress(youTubeVideoUrl[static_cast<std::size_t>(pick)], "the studio's video");
}

void JFreeCredit::SubscribeSuccessfully() {
  if (OnSubscribed.HasListeners()) OnSubscribed.Raise();
}

void JFreeCredit::Close() { gameObject().SetActive(false); }

void JFreeCredit::OnApplicationFocus(bool focus) {
  if (!focus) return;
  const std::string pending = std::exchange(freeCreditType, "");
  const float now = runtime().clock().unscaledTime;
  if (pending == "YouTubeBy")
    JudgeSubscribe(now < nativeOutTime + kSubscribeAway);
  else if (pending == "YouTubeVideo")
    JudgeVideo();
  CheckCreditStuff();
}

void JFreeCredit::JudgeSubscribe(bool early) {
  // Only the first early return is refused: back after 2 seconds with the count at 0 gets the
  // toast, and the next return goes on to PayOnce however short it was.
  if (early && subscriptionCount <= 0) {
    ++subscriptionCount;
    social::Toast("Must subscribe to channel, Try Again");
    return;
  }
  nativeOutTime = runtime().clock().unscaledTime;
  // The facade's own subscribe offer may have paid for this channel already.
  if (social::PayOnce(social::kSubscribeChannel, 1000)) {
    social::Toast("You just rewarded 1,000 coins for subscribing our channel");
    SubscribeSuccessfully();
  }
}

void JFreeCredit::JudgeVideo() {
  const float now = runtime().clock().unscaledTime;
  // Left at 100, a return at 119 is refused and one at 120 pays. No key is kept, so each long
  // enough absence pays again.
  if (now < nativeOutTime + kVideoAway) {
    social::Toast("Must watch a video, Try again");
    return;
  }
  nativeOutTime = now;
  social::Toast("You just rewarded 50 coins for subscribing our channel");
  social::Pay(50);
}

}  // namespace ps
