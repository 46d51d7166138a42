// The menu's screen graph: the page that is open, the opening and closing
// animations of the main screen, the settings panel, the shop and the level
// list, the moves between screens, the on-screen back button and the exit
// page. A screen opened after a delay is opened by the owner's method of
// that name ("TweenMenu", ...), so the moves go through the menu's own
// table; the showroom and the list's scroll are other parts, reached
// through the two hooks.
#pragma once

#include <functional>
#include <string>

namespace ps {

class Component;
class GameObject;
class MenuServices;

class MenuScreens {
 public:
  MenuScreens(Component& owner, MenuServices& services) : owner_(owner), services_(services) {}

  std::string currentPage;  // "Menu", "Settings", "Shop", "LevelSelection", "PlayerSelection"
  std::string lastPage;     // where the shop was opened from

  GameObject* title_Menu = nullptr;
  GameObject* playBtn_Menu = nullptr;
  GameObject* store_Menu = nullptr;
  GameObject* settings_Menu = nullptr;
  GameObject* rate_Menu = nullptr;
  GameObject* moreGame_Menu = nullptr;
  GameObject* settingPanel = nullptr;
  GameObject* storePage = nullptr;
  GameObject* levelSelectPage = nullptr;
  GameObject* exitPage = nullptr;
  GameObject* backBtn = nullptr;  // shown only where it goes somewhere: not on the main screen

  // Run as the level list opens, before it slides in.
  std::function<void()> scrollLevelList;
  // Closes the showroom, which the graph leaves for the shop and the list.
  std::function<void()> closeShowroom;

  void SetCurrentPage(const std::string& page);

  void TweenMenu();
  void DeTweenMenu();
  void TweenSettings();
  void DeTweenSettings();
  void TweenStore();
  void DeTweenStore();
  void TweenLevelSelection();
  void DeTweenLevelSelection();

  void OnPlayAtMenu();
  void OnSettingOpen();
  void OnSettingsClose();
  void OnShop();
  void OnShopClose();
  void OnLevelSeletionClose();
  void OnPlayerSelectionClose();
  void HandleBackEvent();
  // A daily claim fell due over the open screen: the list or the main
  // screen opens again; settings, shop and showroom stay as they are.
  void ReopenAfterDailyClaim();

  void ShowExitPage();
  void HideExitPage();
  void HandleExitPage();

 private:
  void CloseShowroom();
  Component& owner_;
  MenuServices& services_;
};

}  // namespace ps
