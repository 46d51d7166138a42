// The facade's social rewards: the sign-in credit, the share offers and the
// channel-subscribe offer, judged by the time the player was away.
#include <utility>

#include "ads/j_ads.h"
#include "ads/j_all_calls.h"
#include "ads/j_free_credit.h"
#include "ads/social_credit.h"
#include "core/runtime.h"
#include "data/scene_links.h"

namespace ps {
namespace {

// Real seconds: the pause panel, which offers these too, stops game time.
constexpr float kAwayAtLeast = 3;
constexpr const char* kShareRefused = "Must Share With Group, Try Again";

}  // namespace

void JAllCalls::CallBackSignInGoogle() {
  if (social::PayOnce(social::kSignInGoogle, 250))
    ToastMessage("Successfully Get 250 Coins for Sign In");
  // The page's sign-in entry goes grey while the page is up.
  if (JFreeCredit::instance) JFreeCredit::instance->CheckCreditStuff();
  if (MenuLink::current) MenuLink::current->OnCallBackSignWithGoogle();
  if (SignInLink::current) SignInLink::current->OnCallBackSignWithGoogle();
}

void JAllCalls::WhatsAppGroupShareToGetCoins() {
  StartShareOffer("WhatsAppGroup", IsWhatsAppGroupCreditGet());
}
void JAllCalls::WhatsAppNormalShareToGetCoins() {
  StartShareOffer("WhatsAppNormal", IsWhatsAppNormalCreditGet());
}

void JAllCalls::StartShareOffer(const char* type, bool paid) {
  if (paid) {
    ToastMessage("Already Rewarded for sharing");
    return;
  }
  nativeOutTime = runtime().clock().unscaledTime;
  freeCreditType = type;
  OnWhatsAppShare();
}

void JAllCalls::OnYoutubeSubscribeClick() {
  nativeOutTime = runtime().clock().unscaledTime;
  freeCreditType = "YouTube";
  OpenSubscribePage();
}

void JAllCalls::OnYoutubeSubscribeBy() {
  nativeOutTime = runtime().clock().unscaledTime;
  freeCreditType = "YouTubeBy";
  OpenSubscribePage();
}

void JAllCalls::OpenSubscribePage() {
  social::OpenAddress(JAds::instance ? JAds::instance->youTubeSubUrl : std::string(),
                      "the channel's subscribe page");
}

void JAllCalls::SetSubscriptionOnOverCount() {
  SetIsSubscribeChannelTo("true");
  JFreeCredit::OnSubscribed.Raise();
  SubscribedCallbacks();
}

void JAllCalls::SubscribedCallbacks() {
  if (MenuLink::current) MenuLink::current->CallBackOnYouTubeSubscripe();
  if (LevelLink::current) LevelLink::current->CallBackOnYouTubeSubscripe();
}

void JAllCalls::OnApplicationFocus(bool focus) {
  if (!focus) return;
  const bool early = runtime().clock().unscaledTime < nativeOutTime + kAwayAtLeast;
  // Cleared before judging: whatever the judgement calls (a scene's pop-up,
  // a focus change) never finds the offer still pending.
  const std::string pending = std::exchange(freeCreditType, "");
  if (pending == "WhatsAppGroup")
    JudgeShare(social::kWhatsAppGroup, 1000, "Successfully Rewarded 1000 Coins", whatsAppGCount,
               early);
  else if (pending == "WhatsAppNormal")
    JudgeShare(social::kWhatsAppNormal, 200, "Successfully Rewarded 200 Coins", whatsAppNCount,
               early);
  else if (pending == "YouTube" || pending == "YouTubeBy")
    JudgeSubscribe(early);
}

void JAllCalls::JudgeShare(std::string_view key, int coins, const char* paidToast, int& count,
                           bool early) {
  if (early && count == 0) {
    ToastMessage(kShareRefused);
    ++count;
    return;
  }
  if (!early) nativeOutTime = runtime().clock().unscaledTime;
  // Paid at most once, whichever way the key came to be set meanwhile.
  if (social::PayOnce(key, coins)) ToastMessage(paidToast);
  if (early) ++count;
}

void JAllCalls::JudgeSubscribe(bool early) {
  if (early) {
    if (subscriptionCount >= 1) {
      SetSubscriptionOnOverCount();
      subscriptionCount = 0;
    }
    ++subscriptionCount;
    ToastMessage("Must subscribe to channel, Try Again");
    return;
  }
  nativeOutTime = runtime().clock().unscaledTime;
  if (social::PayOnce(social::kSubscribeChannel, 1000)) {
    // The subscribe buttons listen whether or not the page was ever shown.
    JFreeCredit::OnSubscribed.Raise();
    ToastMessage("You just rewarded 1,000 coins for subscribing our channel");
  }
  SubscribedCallbacks();
}

bool JAllCalls::IsSubscribeChannel() { return social::IsSet(social::kSubscribeChannel); }
bool JAllCalls::IsSignInGoogleCreditGet() { return social::IsSet(social::kSignInGoogle); }
bool JAllCalls::IsSignInFacebookCreditGet() { return social::IsSet(social::kSignInFacebook); }
bool JAllCalls::IsWhatsAppGroupCreditGet() { return social::IsSet(social::kWhatsAppGroup); }
bool JAllCalls::IsWhatsAppNormalCreditGet() { return social::IsSet(social::kWhatsAppNormal); }
void JAllCalls::SetIsSignInGoogleCreditGet(const std::string& text) {
  social::Set(social::kSignInGoogle, text);
}
void JAllCalls::SetIsSignInFacebookCreditGet(const std::string& text) {
  social::Set(social::kSignInFacebook, text);
}
void JAllCalls::SetIsWhatsAppGroupCreditGet(const std::string& text) {
  social::Set(social::kWhatsAppGroup, text);
}
void JAllCalls::SetIsWhatsAppNormalCreditGet(const std::string& text) {
  social::Set(social::kWhatsAppNormal, text);
}
void JAllCalls::SetIsSubscribeChannelTo(const std::string& text) {
  social::Set(social::kSubscribeChannel, text);
}

}  // namespace ps
