// The menu's vehicle showroom: two families of models on a turntable, the
// camera's turn to them, browsing, buying with coins, unlocking by a chain
// of videos, and the choice that play stores.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ps {

class Component;
class GameObject;
class MenuRewards;
class MenuScreens;
class MenuServices;
class Text;

class MenuShowroom {
 public:
  MenuShowroom(Component& owner, MenuScreens& screens, MenuServices& services, MenuRewards& rewards)
      : owner_(owner), screens_(screens), services_(services), rewards_(rewards) {}

  std::vector<GameObject*> rallyCars, retroCars;  // by vehicle number; element 0 unused
  int indexRallycar = 1;
  int indexRetroCar = 1;
  std::array<int, 16> price = {0, 0, 50000, 80000, 120000, 140000, 150000, 200000,
                               0, 0, 0,     0,     0,      0,      0,      0};
  std::array<int, 18> watchNTime = {0,  5,  6,  8,  10, 10, 10, 10, 10,
                                    10, 10, 10, 10, 10, 10, 10, 10, 10};
  int watchCount_ = 0;  // videos still needed for the model on display

  GameObject* cam = nullptr;  // its animator's "Index": 0 main view, 1 showroom
  GameObject* topBa_Playerr = nullptr;
  GameObject* nextPlayerBtn = nullptr;
  GameObject* prePlayerBtn = nullptr;
  GameObject* defaultCar = nullptr;
  GameObject* unlockItem = nullptr;
  std::vector<GameObject*> unlockSubItem;
  GameObject* lockItem = nullptr;
  std::vector<GameObject*> lockSubItem;
  GameObject* messagePlayerUnlock = nullptr;
  Text* priceText = nullptr;
  Text* watchToUnlockCarNText = nullptr;
  std::vector<GameObject*> tapType;  // by car kind; element 0 unused
  // Told the family and number of each model put on display: the card
  // with its name and bars.
  std::function<void(int kind, int number)> onShown;

  void TweenPlayerSelection();
  void DeTweenPlayerSelection();
  void CheckPlayerDetail();
  void SetPlayerButtons();
  int GetCurrentPlayerIndex() const;
  void OnNextPlayer();
  void OnPrePlayer();
  void OnTapCars(int mode);
  void SetCarIndex();
  void SetCarMode();
  // Stores the model on display as the choice and closes the showroom;
  // the loading into the level is the menu's.
  void OnPlayAt_Player();
  // The coin counter is the menu's to bring up to date.
  void BuyCarusingCoins();
  void OnWatchToUnlockCar();
  // A video for the model on display was watched: the next one half a
  // second later, or the model opens.
  void OnVideoWatched();
  int GetNVideoCount() const;

 private:
  // The car kind in play: 1 for the stored 1 (or nothing), 2 otherwise, as the level reads it.
  static int CurrentKind();
  int TopIndex(int kind) const;
  int& IndexOf(int kind);
  int IndexOf(int kind) const;
  GameObject* ModelOnDisplay() const;
  int VideosLeft(int n) const;
  void HideShownModels();
  void UpdateWatchLabel(int n);
  void SetCamIndex(int index);
  void ShowPanels(bool open);

  Component& owner_;
  MenuScreens& screens_;
  MenuServices& services_;
  MenuRewards& rewards_;
};

}  // namespace ps
