// The controller's operations that belong to one part: each hands the call
// to it, where several parts meet in one step the controller runs them in turn.
#include "core/runtime.h"
#include "menu/menu.h"

namespace ps {

// --- screens
void Menu::TweenMenu() { screens.TweenMenu(); }
void Menu::DeTweenMenu() { screens.DeTweenMenu(); }
void Menu::TweenSettings() { screens.TweenSettings(); }
void Menu::DeTweenSettings() { screens.DeTweenSettings(); }
void Menu::TweenStore() { screens.TweenStore(); }
void Menu::DeTweenStore() { screens.DeTweenStore(); }
void Menu::TweenLevelSelection() { screens.TweenLevelSelection(); }
// OnLevelClick below also closes the list through this when the tapped level is open.
void Menu::DeTweenLevelSelection() { screens.DeTweenLevelSelection(); }
void Menu::OnPlayAtMenu() { screens.OnPlayAtMenu(); }
void Menu::OnSettingOpen() { screens.OnSettingOpen(); }
void Menu::OnSettingsClose() { screens.OnSettingsClose(); }
void Menu::OnShop() { screens.OnShop(); }
void Menu::OnShopClose() { screens.OnShopClose(); }
void Menu::OnLevelSeletionClose() { screens.OnLevelSeletionClose(); }
void Menu::OnPlayerSelectionClose() { screens.OnPlayerSelectionClose(); }
void Menu::HandleBackEvent() { screens.HandleBackEvent(); }
void Menu::ShowExitPage() { screens.ShowExitPage(); }
void Menu::HideExitPage() { screens.HideExitPage(); }
// Update calls this on the escape key, but only when no page over the menu has taken the key.
void Menu::HandleExitPage() { screens.HandleExitPage(); }
// Goes straight to the platform; no part has a say in it.
void Menu::OnQuit() { runtime().platform().Quit(); }

// --- hub requests
Routine Menu::ShowAd(std::string at, float xval, float yval) {
  // A plain function that hands back the service's routine, so nothing here waits; LoadGame passes
  // the result to StartRoutine.
  return MenuServices::ShowAd(std::move(at), xval, yval);
}
// Called on this menu's own services object, as are the two policy pages and SetAvailablityList;
// the other requests here are static and use no state of this menu.
void Menu::ShowAdvanceAd() { services.ShowAdvanceAd(); }
void Menu::OnRate() { MenuServices::OnRate(); }
void Menu::OnMoreGame() { MenuServices::OnMoreGame(); }
void Menu::ShowCBigAd() { MenuServices::ShowCBigAd(); }
void Menu::OnLeaderBoard() { MenuServices::OnLeaderBoard(); }
void Menu::OnAchievements() { MenuServices::OnAchievements(); }
void Menu::SignInGoogle() { MenuServices::SignInGoogle(); }
void Menu::SignInFacebook() { MenuServices::SignInFacebook(); }
void Menu::ShowGPlus() { MenuServices::ShowGPlus(); }
void Menu::HideGPlus() { MenuServices::HideGPlus(); }
void Menu::ShowBanner() { MenuServices::ShowBanner(); }
void Menu::HideBanner() { MenuServices::HideBanner(); }
void Menu::OnShare() { MenuServices::OnShare(); }
void Menu::YouTubeScribeClick() { MenuServices::YouTubeScribeClick(); }
void Menu::FreeCredit() { MenuServices::FreeCredit(); }
// The level list calls the service directly after an unlock, without passing through here.
void Menu::ShowExitPage2() { MenuServices::ShowExitPage2(); }
void Menu::TermsOfUse() { services.TermsOfUse(); }
void Menu::PrivacyPolicy() { services.PrivacyPolicy(); }
void Menu::SetAvailablityList() { services.SetAvailablityList(); }

// --- level list
void Menu::OnLevelClick(int levelNo, LevelButtons* lb) {
  OnClick();
  // False means the level is locked and its video has already been requested, so the list stays
  // open.
  if (!levelList.OnLevelClick(levelNo, lb)) return;
  DeTweenLevelSelection();
  // Waits 0.65 seconds after the list is told to close before the showroom is opened.
  Invoke("TweenPlayerSelection", 0.65f);
}
// The video chain does not come this way: it unlocks inside the level list.
void Menu::CallBackUnlockLevelByVideo() { levelList.CallBackUnlockLevelByVideo(); }
// The screens' scroll hook calls the level list itself, so both ways share its one-time flag.
void Menu::SetPosition() { levelList.SetPosition(); }
// The level buttons ask here for the number in their "Watch" text.
int Menu::VideosForLevel(int levelNo) const { return levelList.VideosForLevel(levelNo); }

// --- showroom
void Menu::TweenPlayerSelection() { showroom.TweenPlayerSelection(); }
void Menu::DeTweenPlayerSelection() { showroom.DeTweenPlayerSelection(); }
void Menu::CheckPlayerDetail() { showroom.CheckPlayerDetail(); }
void Menu::SetPlayerButtons() { showroom.SetPlayerButtons(); }
int Menu::GetCurrentPlayerIndex() { return showroom.GetCurrentPlayerIndex(); }
void Menu::OnNextPlayer() { showroom.OnNextPlayer(); }
void Menu::OnPrePlayer() { showroom.OnPrePlayer(); }
void Menu::OnTapCars(int mode) { showroom.OnTapCars(mode); }
// Start runs this before SetCarMode.
void Menu::SetCarIndex() { showroom.SetCarIndex(); }
void Menu::SetCarMode() { showroom.SetCarMode(); }
void Menu::OnPlayAt_Player() {
  // The showroom finishes its own step before the loading sequence starts.
  showroom.OnPlayAt_Player();
  // LoadGame waits for seconds, so it is started as a routine and the tap returns without waiting
  // for the level.
  StartRoutine(LoadGame());
}
void Menu::BuyCarusingCoins() {
  showroom.BuyCarusingCoins();
  // The counter is plain text that does not follow the saved coins, so it is written again after
  // the purchase.
  UpdateCurrency();
}
// UnlockUpgradeByVideo ends here too, so both names make the same request.
void Menu::OnWatchToUnlockCar() { showroom.OnWatchToUnlockCar(); }
int Menu::GetNVideoCount() { return showroom.GetNVideoCount(); }

}  // namespace ps
