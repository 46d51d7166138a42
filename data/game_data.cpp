/*
 * Stores the player's progress and choices as named values in the runtime's Prefs. Keys for
 * levels, vehicles and watched videos are built from their numbers, so a getter and its setter
 * meet at the same entry by using the same builder. Flags are kept as text and go through IsTrue,
 * while counts and selections are integers. The save point goes to members instead of Prefs.
 */
#include "data/game_data.h"

#include "core/game_object.h"
#include "core/prefs.h"
#include "core/runtime.h"

namespace ps {

Prefs& GameData::prefs() { return Runtime::Get().prefs(); }

// Only the exact text "true" sets a flag; an absent key reads "".
bool GameData::IsTrue(const std::string& key) { return prefs().GetString(key) == "true"; }

// "OffMode" (two f) for bests and "OfMode" (one f) elsewhere: saved data
// depends on both spellings.
std::string GameData::LevelBestKey(int level, int mode) {
  // Level 3 in mode 2 gives "LevelBest3OffMode2".
  return "LevelBest" + std::to_string(level) + "OffMode" + std::to_string(mode);
}
std::string GameData::LevelStarKey(int level, int mode) {
  return "CurrentLevelStar" + std::to_string(level) + "OfMode" + std::to_string(mode);
}
std::string GameData::LevelUnlockKey(int level, int mode) {
  // Level 3 in mode 2 gives "IsLevelUnlock3OfMode2". Changing the text would leave levels already
  // unlocked in saved data locked again.
  return "IsLevelUnlock" + std::to_string(level) + "OfMode" + std::to_string(mode);
}
std::string GameData::VehicleUnlockKey(int vehicle, int family) {
  // The number after "OfMode" is the vehicle's family here, which IsVehicleUnlock and
  // UnLockVehicle receive as their mode.
  return "IsVehicleUnlock" + std::to_string(vehicle) + "OfMode" + std::to_string(family);
}
std::string GameData::WatchVideoKey(int index, const std::string& kind) {
  // Index and kind are joined without a separator, so a kind must not start with a digit: 1 with
  // "2x" and 12 with "x" would share an entry.
  return "WatchNTypeOf" + std::to_string(index) + kind;
}

int GameData::GetCoins() { return prefs().GetInt("Coins", 0); }
void GameData::SetCoins(int coins) { prefs().SetInt("Coins", coins); }
int GameData::AddCoins(int coins) { return AddToInt(prefs(), "Coins", coins); }

int GameData::GetLevel() {
  int v = prefs().GetInt("Level", 0);
  // Zero stands for nothing chosen yet and reads as level 1, even if it was stored on purpose.
  return v == 0 ? 1 : v;
}
void GameData::SetLevel(int no) { prefs().SetInt("Level", no); }

int GameData::GetVehicleNo() {
  int v = prefs().GetInt("Vehicle", 0);
  // As with levels, zero reads as vehicle 1.
  return v == 0 ? 1 : v;
}
void GameData::SetVehicleNo(int no) { prefs().SetInt("Vehicle", no); }

// The default of 1 covers only an absent key; a stored 0 comes back as 0, unlike in GetLevel.
int GameData::GetCarMode() { return prefs().GetInt("CarMode", 1); }
void GameData::SetCarMode(int mode) { prefs().SetInt("CarMode", mode); }

std::string GameData::GetComeFrom() { return prefs().GetString("ComeFrom", ""); }
void GameData::SetComeFrom(const std::string& val) { prefs().SetString("ComeFrom", val); }

int GameData::GetTotalScore() { return prefs().GetInt("TotalScore", 0); }
void GameData::SetTotalScore(int totalScore) { prefs().SetInt("TotalScore", totalScore); }
int GameData::AddTotalScore(int score) { return AddToInt(prefs(), "TotalScore", score); }

int GameData::GetLevelBest(int level, int mode) {
  return prefs().GetInt(LevelBestKey(level, mode));
}
void GameData::SetLevelBest(int levelBest, int level, int mode) {
  // Overwrites whatever is there, so a caller that wants to keep the higher score has to compare
  // first.
  prefs().SetInt(LevelBestKey(level, mode), levelBest);
}

int GameData::GetCurrentLevelStar(int levelNo, int mode) {
  return prefs().GetInt(LevelStarKey(levelNo, mode));
}
void GameData::SetCurrentLevelStar(int levelNo, int noOfStar, int mode) {
  // A lower star count also replaces a higher one.
  prefs().SetInt(LevelStarKey(levelNo, mode), noOfStar);
}

bool GameData::IsLevelUnlock(int levelNo, int mode) {
  // Level 1 is open in every mode without a stored entry; from level 2 on the flag decides.
  if (levelNo < 2) return true;
  return IsTrue(LevelUnlockKey(levelNo, mode));
}
void GameData::UnlockLevel(int levelNo, int mode) {
  prefs().SetString(LevelUnlockKey(levelNo, mode), "true");
}

bool GameData::IsVehicleUnlock(int vehicleNo, int mode) {
  // The first vehicle of each family needs no entry either.
  if (vehicleNo < 2) return true;
  return IsTrue(VehicleUnlockKey(vehicleNo, mode));
}
void GameData::UnLockVehicle(int vehicleNo, int mode) {
  prefs().SetString(VehicleUnlockKey(vehicleNo, mode), "true");
}

int GameData::AlreadyWatchVideo(int ofIndex, const std::string& typeOfReward) {
  return prefs().GetInt(WatchVideoKey(ofIndex, typeOfReward));
}
void GameData::SetAlreadyWatchVideo(int ofIndex, int count, const std::string& typeOfReward) {
  prefs().SetInt(WatchVideoKey(ofIndex, typeOfReward), count);
}
int GameData::AddAlreadyWatchVideo(int ofIndex, int count, const std::string& typeOfReward) {
  return AddToInt(prefs(), WatchVideoKey(ofIndex, typeOfReward), count);
}

bool GameData::canSavePlayer() { return IsTrue("CanSavedPlayer"); }
// Takes text instead of a bool: only "true" switches saving on, and "True" or "1" reads back as
// false.
void GameData::SetCanSavePlayerTo(const std::string& val) {
  prefs().SetString("CanSavedPlayer", val);
}

void GameData::SetSavePointData(const GameObject& obj) {
  // Position and rotation are set together, so a restored vehicle's place and heading belong to
  // the same moment.
  savedposition = obj.transform().position();
  savedRotation = obj.transform().rotation();
}

int GameData::GetMode() { return prefs().GetInt("Mode", 1); }
void GameData::SetMode(int modeVal) {
  // The member and the stored value change together; GetMode reads only the stored one, so writing
  // the key directly would leave currentMode behind.
  currentMode = modeVal;
  prefs().SetInt("Mode", modeVal);
}

// Declining to rate and having rated are separate flags, and setting one leaves the other alone.
void GameData::SetNeverRate() { prefs().SetString("IsNeverRate", "true"); }
bool GameData::IsNeverRate() { return IsTrue("IsNeverRate"); }
void GameData::SetIsRated() { prefs().SetString("IsRated", "true"); }
bool GameData::IsRated() { return IsTrue("IsRated"); }

void GameData::ChangeSteeringTo(int val) { prefs().SetInt("SteeringPos", val); }
int GameData::SteeringPos() {
  int v = prefs().GetInt("SteeringPos", 0);
  // Zero counts as no choice made and comes back as -1, so a real position must be stored as a
  // nonzero number.
  return v == 0 ? -1 : v;
}

void GameData::SetCarSessionTo(int val) { prefs().SetInt("IsCarSession", val); }
// Only 1 means a car session; other values, such as 2, read as false.
bool GameData::IsCarSession() { return prefs().GetInt("IsCarSession", 0) == 1; }

}  // namespace ps
