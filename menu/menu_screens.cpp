/*
 * Moves the menu between its screens by tweening their objects in and out. A button handler starts
 * the closing tween of the screen being left at once, then asks the owner, by method name, to open
 * the next one after a delay. The opening method records the page, requests its ad and tweens it
 * in. So currentPage changes on opening, not on closing, and during the delay it still names the
 * old screen. The back button and the shop's return choose their moves from the stored page names.
 */
#include "menu/menu_screens.h"

#include "ads/j_all_calls.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/tween.h"
#include "menu/menu_services.h"

namespace ps {
namespace {

constexpr Vec3 kOne{1, 1, 1}, kZero{0, 0, 0};

// A null object is skipped, so a screen with a part left unset still animates the rest.
void ScaleTo(GameObject* o, Vec3 to, float time, float delay = 0) {
  if (!o) return;
  o->runtime().tweens().ScaleTo(*o, to, TweenParams::Over(time, Ease::kEaseInCirc, delay));
}

void MoveTo(GameObject* o, Vec3 to, float time) {
  if (!o) return;
  o->runtime().tweens().MoveTo(*o, to, TweenParams::Over(time, Ease::kEaseInCirc));
}

}  // namespace

void MenuScreens::SetCurrentPage(const std::string& page) {
  // The back button does nothing on the main screen, so it is not shown there.
  if (backBtn) backBtn->SetActive(page != "Menu");
  // Reopening the page already recorded emits no second trace event; the back button above is
  // refreshed either way.
  if (currentPage == page) return;
  currentPage = page;
  trace::Emit("page", {{"name", page}});
}

void MenuScreens::CloseShowroom() {
  if (closeShowroom) closeShowroom();
}

void MenuScreens::TweenMenu() {
  SetCurrentPage("Menu");
  services_.ShowAdvanceAd();
  // The title grows first, then the buttons start 0.05 s apart from 0.5 s on; the last starts at
  // 0.7 s and is full size at 0.95 s.
  ScaleTo(title_Menu, kOne, 0.25f, 0);
  ScaleTo(moreGame_Menu, kOne, 0.25f, 0.5f);
  ScaleTo(settings_Menu, kOne, 0.25f, 0.55f);
  ScaleTo(playBtn_Menu, kOne, 0.25f, 0.6f);
  ScaleTo(store_Menu, kOne, 0.25f, 0.65f);
  ScaleTo(rate_Menu, kOne, 0.25f, 0.7f);
}

void MenuScreens::DeTweenMenu() {
  // The last button starts at 0.45 s and takes 0.15 s, so the main screen is gone after 0.6 s, the
  // delay OnPlayAtMenu gives the level list.
  ScaleTo(title_Menu, kZero, 0.15f, 0);
  ScaleTo(moreGame_Menu, kZero, 0.15f, 0.25f);
  ScaleTo(settings_Menu, kZero, 0.15f, 0.3f);
  ScaleTo(playBtn_Menu, kZero, 0.15f, 0.35f);
  ScaleTo(store_Menu, kZero, 0.15f, 0.4f);
  ScaleTo(rate_Menu, kZero, 0.15f, 0.45f);
}

void MenuScreens::TweenSettings() {
  SetCurrentPage("Settings");
  services_.ShowPageAd("settings");
  ScaleTo(settingPanel, kOne, 0.25f);
}

void MenuScreens::DeTweenSettings() { ScaleTo(settingPanel, kZero, 0.15f); }

void MenuScreens::TweenStore() {
  SetCurrentPage("Shop");
  services_.ShowPageAd("store");
  // Activated before the slide; closing only moves the page aside to x 2500 and leaves it active.
  if (storePage) storePage->SetActive(true);
  MoveTo(storePage, kZero, 0.25f);
}

void MenuScreens::DeTweenStore() { MoveTo(storePage, {2500, 0, 0}, 0.15f); }

void MenuScreens::TweenLevelSelection() {
  SetCurrentPage("LevelSelection");
  services_.ShowPageAd("levelSel");
  if (levelSelectPage) levelSelectPage->SetActive(true);
  if (scrollLevelList) scrollLevelList();
  MoveTo(levelSelectPage, kZero, 0.25f);
}

void MenuScreens::DeTweenLevelSelection() { MoveTo(levelSelectPage, {7000, 0, 0}, 0.25f); }

void MenuScreens::OnPlayAtMenu() {
  PlayClickSound(owner_.runtime());
  DeTweenMenu();
  owner_.Invoke("TweenLevelSelection", 0.6f);
}

void MenuScreens::OnSettingOpen() {
  PlayClickSound(owner_.runtime());
  DeTweenMenu();
  // The panel starts to grow at 0.25 s, just as the first of the main screen's buttons begins to
  // shrink.
  owner_.Invoke("TweenSettings", 0.25f);
}

void MenuScreens::OnSettingsClose() {
  DeTweenSettings();
  owner_.Invoke("TweenMenu", 0.25f);
}

void MenuScreens::OnShop() {
  PlayClickSound(owner_.runtime());
  log::Debug("Shop Click");
  // Saved now because TweenStore will overwrite currentPage with "Shop", and OnShopClose needs the
  // screen to return to.
  lastPage = currentPage;
  if (currentPage == "Menu")
    DeTweenMenu();
  else if (currentPage == "LevelSelection")
    DeTweenLevelSelection();
  else if (currentPage == "PlayerSelection")
    CloseShowroom();
  owner_.Invoke("TweenStore", 0.6f);
}

void MenuScreens::OnShopClose() {
  DeTweenStore();
  if (lastPage == "Menu")
    owner_.Invoke("TweenMenu", 0.25f);
  else if (lastPage == "LevelSelection")
    owner_.Invoke("TweenLevelSelection", 0.3f);
  else if (lastPage == "PlayerSelection")
    owner_.Invoke("TweenPlayerSelection", 0.3f);
}

void MenuScreens::OnLevelSeletionClose() {
  DeTweenLevelSelection();
  owner_.Invoke("TweenMenu", 0.35f);
}

void MenuScreens::OnPlayerSelectionClose() {
  CloseShowroom();
  owner_.Invoke("TweenLevelSelection", 0.465f);
}

// On the main screen no branch matches, so a back press there plays the click and moves nothing.
void MenuScreens::HandleBackEvent() {
  PlayClickSound(owner_.runtime());
  if (currentPage == "Settings")
    OnSettingsClose();
  else if (currentPage == "Shop")
    OnShopClose();
  else if (currentPage == "LevelSelection")
    OnLevelSeletionClose();
  else if (currentPage == "PlayerSelection")
    OnPlayerSelectionClose();
}

// An empty currentPage, its initial value, also falls to the last branch, so the main screen opens
// then too.
void MenuScreens::ReopenAfterDailyClaim() {
  // Settings, shop and showroom stay as they are: the main screen opened
  // over them would cover them and leave their back button with nothing to do.
  if (currentPage == "LevelSelection")
    TweenLevelSelection();
  else if (currentPage != "Settings" && currentPage != "Shop" && currentPage != "PlayerSelection")
    TweenMenu();
}

void MenuScreens::ShowExitPage() {
  if (exitPage) exitPage->SetActive(true);
  if (JAllCalls::instance) JAllCalls::instance->ShowExitPage();
}

void MenuScreens::HideExitPage() {
  if (exitPage) exitPage->SetActive(false);
  if (JAllCalls::instance) JAllCalls::instance->HideAll();
}

// The page object's own active flag is the toggle's state; with exitPage unset, a call takes the
// showing branch.
void MenuScreens::HandleExitPage() {
  if (exitPage && exitPage->activeSelf())
    HideExitPage();
  else
    ShowExitPage();
}

}  // namespace ps
