/*
 * Builds two boxes of the same size in the same place, the terms page and the sign-in page, and
 * hands both to one SignInPage component on the canvas. Only the terms page starts active. The
 * buttons just forward to the component, which holds the pointers needed to swap the pages and
 * show the loading text.
 */
#include "scenes/sign_in.h"

#include "core/runtime.h"
#include "menu/sign_in_page.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

}  // namespace

void BuildSignInPage(Runtime& rt) {
  UiBuilder ui(rt);
  GameObject& canvas = ui.Canvas("signInCanvas");
  ui.Panel(canvas, "signInBackground", Rect::Fill(), Color::Hex(0x1b2633), 0);
  // On the canvas rather than on either page, so switching a page off leaves the component active.
  auto& page = canvas.AddComponent<SignInPage>();

  GameObject& privacy =
      ui.Panel(canvas, "privacyPage", Rect::At(kCentre, {0, 0}, {800, 440})).gameObject();
  page.privacyPage = &privacy;
  ui.Label(privacy, "privacyTitle", "WELCOME", Rect::At({0.5f, 1}, {0, -50}, {760, 70}), 48, true);
  ui.Label(privacy, "privacyMsg", "Please accept our Terms of Use and Privacy Policy to play.",
           Rect::At(kCentre, {0, 60}, {760, 50}), 22);
  ui.ButtonWith(
      privacy, "termsBtn", "TERMS OF USE", Rect::At(kCentre, {-170, -30}, {300, 60}),
      [&page] { page.TermsOfUse(); }, palette::kSecondary);
  ui.ButtonWith(
      privacy, "privacyBtn", "PRIVACY POLICY", Rect::At(kCentre, {170, -30}, {300, 60}),
      [&page] { page.PrivacyPolicy(); }, palette::kSecondary);
  ui.ButtonWith(privacy, "continueBtn", "ACCEPT", Rect::At(kCentre, {0, -140}, {320, 76}),
                [&page] { page.Continue(); });

  GameObject& signIn =
      ui.Panel(canvas, "signInPage", Rect::At(kCentre, {0, 0}, {800, 440})).gameObject();
  page.signInPage = &signIn;
  ui.Label(signIn, "signInTitle", "SIGN IN", Rect::At({0.5f, 1}, {0, -50}, {760, 70}), 48, true);
  ui.Label(signIn, "signInMsg", "Sign in with Google once to get 250 free coins.",
           Rect::At(kCentre, {0, 60}, {760, 50}), 22);
  ui.ButtonWith(signIn, "signInBtn", "SIGN IN WITH GOOGLE", Rect::At(kCentre, {0, -30}, {420, 76}),
                [&page] { page.onSigIn(); });
  ui.ButtonWith(
      signIn, "guestBtn", "PLAY AS GUEST", Rect::At(kCentre, {0, -130}, {420, 70}),
      [&page] { page.OnGuest(); }, palette::kSecondary);
  // Both boxes cover the same spot, so one has to start off; this leaves the terms to be seen
  // first.
  signIn.SetActive(false);

  // A child of the canvas, so it stays available whichever page is showing.
  ui.ButtonWith(
      canvas, "closeBtn_SignIn", "X", Rect::At({1, 1}, {-50, -50}, {72, 72}),
      [&page] { page.Close(); }, palette::kCancel);

  // Also outside both pages. Its top edge is at -270 and the boxes end at -220, so it shows below
  // them without covering a button.
  GameObject& loading = ui.Label(canvas, "loadingObj", "LOADING...",
                                 Rect::At(kCentre, {0, -300}, {600, 60}), 32, true)
                            .gameObject();
  page.loadingObj = &loading;
  loading.SetActive(false);
}

}  // namespace ps
