#include "ads/j_all_calls.h"
#include "core/prefs.h"
#include "core/runtime.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_notification.h"

namespace ps {

void JAllCalls::CallBackSignInGoogle() {
  if (!IsSignInGoogleCreditGet()) {
    // The key and the coins land together: a run killed in between must
    // neither lose the credit nor pay it again at the next sign-in.
    {
      PrefsBatch batch(runtime().prefs());
      SetIsSignInGoogleCreditGet("true");
      GameData::AddCoins(250);
    }
    if (JNotification::instance)
      JNotification::instance->ToastMessage("Successfully Get 250 Coins for Sign In");
  }
  if (MenuLink::current) MenuLink::current->OnCallBackSignWithGoogle();
  if (SignInLink::current) SignInLink::current->OnCallBackSignWithGoogle();
}

}  // namespace ps
