// The controller's requests to the service hub, by the names the scene and
// the hub call; LevelServices makes them.
#include <utility>

#include "level/game_manager.h"

namespace ps {

Routine GameManager::ShowAd(std::string at, float xval, float yval) {
  return LevelServices::ShowAd(std::move(at), xval, yval);
}
void GameManager::ShowBanner() { LevelServices::ShowBanner(); }
void GameManager::HideBanner() { LevelServices::HideBanner(); }
void GameManager::ShowCBannerAd() { LevelServices::ShowCBannerAd(); }
void GameManager::ChangeCBannerPos(std::string type) { LevelServices::ChangeCBannerPos(type); }
void GameManager::ShowGPlus() { LevelServices::ShowGPlus(); }
void GameManager::HideGPlus() { LevelServices::HideGPlus(); }
void GameManager::OnLeaderBoard() { LevelServices::OnLeaderBoard(); }
void GameManager::OnAchievements() { LevelServices::OnAchievements(); }
void GameManager::OnShare() { LevelServices::OnShare(); }
void GameManager::OnMoreGame() { LevelServices::OnMoreGame(); }
void GameManager::OnRateByWin() { LevelServices::OnRate(); }
void GameManager::OnRateNormal() { LevelServices::OnRate(); }
void GameManager::FreeCredit() { LevelServices::FreeCredit(); }
void GameManager::YouTubeScribeClick() { LevelServices::YouTubeScribeClick(); }
void GameManager::SetAvailablityList() { services.SetAvailablityList(); }

void GameManager::CallBackOnYouTubeSubscripe() {
  SetAvailablityList();
  LevelServices::ConfirmSubscription();
}

}  // namespace ps
