// The page between the splash and the menu: the terms and privacy
// acceptance (asked once, then remembered), then a Google sign-in for the
// one-time coin credit or play as a guest.
#pragma once

#include <string>

#include "core/component.h"
#include "core/published.h"
#include "data/scene_links.h"

namespace ps {

class SignInPage : public Component, public Published<SignInPage>, public SignInLink {
 public:
  GameObject* privacyPage = nullptr;
  GameObject* signInPage = nullptr;
  GameObject* loadingObj = nullptr;
  std::string termsOfUseUrl;
  std::string privacyPolicyUrl;

  void Awake() override;

  void Continue();
  void onSigIn();
  void OnCallBackSignWithGoogle() override;
  void OnGuest();
  void Close();
  void TermsOfUse();
  void PrivacyPolicy();

 private:
  void LoadMenu();
};

}  // namespace ps
