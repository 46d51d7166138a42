/*
 * Leads from the privacy acceptance to the sign-in choice and on to the menu. Awake skips the
 * first step when the stored acceptance is "true"; Continue stores it and swaps the pages. The
 * sign-in callback and guest play both end in LoadMenu.
 */
#include "menu/sign_in_page.h"

#include "ads/j_all_calls.h"
#include "core/runtime.h"

namespace ps {

void SignInPage::Awake() {
  Publish(this);
  Link(this);
  if (runtime().prefs().GetString("IsPrivacyAccept") == "true") Continue();
}

void SignInPage::Continue() {
  runtime().prefs().SetString("IsPrivacyAccept", "true");
  if (privacyPage) privacyPage->SetActive(false);
  if (signInPage) signInPage->SetActive(true);
}

// Only sends the request; the menu loads when OnCallBackSignWithGoogle is called, so until then
// the page stays open.
void SignInPage::onSigIn() {
  if (JAllCalls::instance) JAllCalls::instance->SignInGoogle();
}

void SignInPage::OnCallBackSignWithGoogle() { LoadMenu(); }

void SignInPage::OnGuest() { LoadMenu(); }

void SignInPage::LoadMenu() {
  if (loadingObj) loadingObj->SetActive(true);
  if (signInPage) signInPage->SetActive(false);
  runtime().scenes().Load("Menu");
}

void SignInPage::Close() { runtime().platform().Quit(); }

// The addresses are build settings; a build without them opens nothing.
void SignInPage::TermsOfUse() {
  if (!termsOfUseUrl.empty()) runtime().platform().OpenUrl(termsOfUseUrl);
}

void SignInPage::PrivacyPolicy() {
  if (!privacyPolicyUrl.empty()) runtime().platform().OpenUrl(privacyPolicyUrl);
}

}  // namespace ps
