// The screen graph: opening and closing animations, the navigation buttons,
// the on-screen back button and the exit page.
#include "ads/j_all_calls.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/tween.h"
#include "menu/menu.h"

namespace ps {
namespace {

constexpr Vec3 kOne{1, 1, 1}, kZero{0, 0, 0};

void ScaleTo(GameObject* o, Vec3 to, float time, float delay = 0) {
  if (!o) return;
  o->runtime().tweens().ScaleTo(*o, to, TweenParams::Over(time, Ease::kEaseInCirc, delay));
}

void MoveTo(GameObject* o, Vec3 to, float time) {
  if (!o) return;
  o->runtime().tweens().MoveTo(*o, to, TweenParams::Over(time, Ease::kEaseInCirc));
}

}  // namespace

void Menu::ShowPageAd(const std::string& at) { StartRoutine(ShowAd(at, 1, 1.45f)); }

void Menu::TweenMenu() {
  SetCurrentPage("Menu");
  ShowAdvanceAd();
  ScaleTo(title_Menu, kOne, 0.25f, 0);
  ScaleTo(moreGame_Menu, kOne, 0.25f, 0.5f);
  ScaleTo(settings_Menu, kOne, 0.25f, 0.55f);
  ScaleTo(playBtn_Menu, kOne, 0.25f, 0.6f);
  ScaleTo(store_Menu, kOne, 0.25f, 0.65f);
  ScaleTo(rate_Menu, kOne, 0.25f, 0.7f);
}

void Menu::DeTweenMenu() {
  ScaleTo(title_Menu, kZero, 0.15f, 0);
  ScaleTo(moreGame_Menu, kZero, 0.15f, 0.25f);
  ScaleTo(settings_Menu, kZero, 0.15f, 0.3f);
  ScaleTo(playBtn_Menu, kZero, 0.15f, 0.35f);
  ScaleTo(store_Menu, kZero, 0.15f, 0.4f);
  ScaleTo(rate_Menu, kZero, 0.15f, 0.45f);
}

void Menu::TweenSettings() {
  SetCurrentPage("Settings");
  ShowPageAd("settings");
  ScaleTo(settingPanel, kOne, 0.25f);
}

void Menu::DeTweenSettings() { ScaleTo(settingPanel, kZero, 0.15f); }

void Menu::TweenStore() {
  SetCurrentPage("Shop");
  ShowPageAd("store");
  if (storePage) storePage->SetActive(true);
  MoveTo(storePage, kZero, 0.25f);
}

void Menu::DeTweenStore() { MoveTo(storePage, {2500, 0, 0}, 0.15f); }

void Menu::TweenLevelSelection() {
  SetCurrentPage("LevelSelection");
  ShowPageAd("levelSel");
  if (levelSelectPage) levelSelectPage->SetActive(true);
  SetPosition();
  MoveTo(levelSelectPage, kZero, 0.25f);
}

void Menu::DeTweenLevelSelection() { MoveTo(levelSelectPage, {7000, 0, 0}, 0.25f); }

void Menu::OnPlayAtMenu() {
  OnClick();
  DeTweenMenu();
  Invoke("TweenLevelSelection", 0.6f);
}

void Menu::OnSettingOpen() {
  OnClick();
  DeTweenMenu();
  Invoke("TweenSettings", 0.25f);
}

void Menu::OnSettingsClose() {
  DeTweenSettings();
  Invoke("TweenMenu", 0.25f);
}

void Menu::OnShop() {
  OnClick();
  log::Debug("Shop Click");
  lastPage = currentPage;
  if (currentPage == "Menu")
    DeTweenMenu();
  else if (currentPage == "LevelSelection")
    DeTweenLevelSelection();
  else if (currentPage == "PlayerSelection")
    DeTweenPlayerSelection();
  Invoke("TweenStore", 0.6f);
}

void Menu::OnShopClose() {
  DeTweenStore();
  if (lastPage == "Menu")
    Invoke("TweenMenu", 0.25f);
  else if (lastPage == "LevelSelection")
    Invoke("TweenLevelSelection", 0.3f);
  else if (lastPage == "PlayerSelection")
    Invoke("TweenPlayerSelection", 0.3f);
}

void Menu::OnLevelSeletionClose() {
  DeTweenLevelSelection();
  Invoke("TweenMenu", 0.35f);
}

void Menu::OnPlayerSelectionClose() {
  DeTweenPlayerSelection();
  Invoke("TweenLevelSelection", 0.465f);
}

void Menu::HandleBackEvent() {
  OnClick();
  if (currentPage == "Settings")
    OnSettingsClose();
  else if (currentPage == "Shop")
    OnShopClose();
  else if (currentPage == "LevelSelection")
    OnLevelSeletionClose();
  else if (currentPage == "PlayerSelection")
    OnPlayerSelectionClose();
}

void Menu::ShowExitPage() {
  if (exitPage) exitPage->SetActive(true);
  if (JAllCalls::instance) JAllCalls::instance->ShowExitPage();
}

void Menu::HideExitPage() {
  if (exitPage) exitPage->SetActive(false);
  if (JAllCalls::instance) JAllCalls::instance->HideAll();
}

void Menu::HandleExitPage() {
  if (exitPage && exitPage->activeSelf())
    HideExitPage();
  else
    ShowExitPage();
}

void Menu::OnQuit() { runtime().platform().Quit(); }

}  // namespace ps
