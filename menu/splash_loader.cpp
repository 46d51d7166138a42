/*
 * Stretches the splash picture over the screen, marks the ad objects to outlive the scene, then
 * leaves the waiting and the scene change to a routine.
 */
#include "menu/splash_loader.h"

#include "ads/j_all_calls.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps {

void SplashLoader::Start() {
  if (bg) {
    // The picture covers the whole screen whatever its layout said.
    if (auto* rect = bg->GetComponent<RectTransform>()) {
      // Anchors on the parent's opposite corners with a zero size delta make the picture exactly
      // as large as its parent.
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, 1};
      rect->sizeDelta = {0, 0};
      rect->SetAnchoredPosition({0, 0});
    }
  }
  if (adsParents) runtime().DontDestroyOnLoad(*adsParents);
  StartRoutine(LoadNext());
}

Routine SplashLoader::LoadNext() {
  co_await WaitSeconds(4);
  runtime().scenes().Load(JAllCalls::IsSignInGoogleCreditGet() ? "Menu" : "SignInPage");
}

}  // namespace ps
