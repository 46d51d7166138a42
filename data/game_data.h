// The player's lasting progress, read and written straight through the
// preference store (no cache, so two callers never disagree), plus the few
// values the level in play keeps for the run.
#pragma once

#include <string>

#include "core/math.h"

namespace ps {

class GameObject;
class Prefs;

class GameData {
 public:
  // Values of this run only; reset when the application starts.
  static inline int starCollected = 0;
  static inline int currentMode = 1;
  static inline float startTime = 0;  // game time; the run starts at 0
  static inline Vec3 savedposition{};
  static inline Quat savedRotation{0, 0, 0, 0};

  static int GetCoins();
  static void SetCoins(int coins);
  // Counts grow through these: they hold at the int's limit instead of
  // wrapping round to a negative balance. Each returns what is stored now.
  static int AddCoins(int coins);
  static int AddTotalScore(int score);
  static int AddAlreadyWatchVideo(int ofIndex, int count, const std::string& typeOfReward);
  static int GetLevel();
  static void SetLevel(int no);
  static int GetVehicleNo();
  static void SetVehicleNo(int no);
  static int GetCarMode();
  static void SetCarMode(int mode);
  static std::string GetComeFrom();
  static void SetComeFrom(const std::string& val);
  static int GetTotalScore();
  static void SetTotalScore(int totalScore);

  static int GetLevelBest(int level, int mode);
  static void SetLevelBest(int levelBest, int level, int mode);
  static int GetCurrentLevelStar(int levelNo, int mode);
  static void SetCurrentLevelStar(int levelNo, int noOfStar, int mode);
  static bool IsLevelUnlock(int levelNo, int mode);
  static void UnlockLevel(int levelNo, int mode);
  static bool IsVehicleUnlock(int vehicleNo, int mode);
  static void UnLockVehicle(int vehicleNo, int mode);
  static int AlreadyWatchVideo(int ofIndex, const std::string& typeOfReward);
  static void SetAlreadyWatchVideo(int ofIndex, int count, const std::string& typeOfReward);

  static bool canSavePlayer();
  static void SetCanSavePlayerTo(const std::string& val);
  static void SetSavePointData(const GameObject& obj);

  static int GetMode();
  static void SetMode(int modeVal);
  static void SetNeverRate();
  static bool IsNeverRate();
  static void SetIsRated();
  static bool IsRated();
  static void ChangeSteeringTo(int val);
  static int SteeringPos();
  static void SetCarSessionTo(int val);
  static bool IsCarSession();

  // The stored keys, built exactly as saved data expects them.
  static std::string LevelBestKey(int level, int mode);
  static std::string LevelStarKey(int level, int mode);
  static std::string LevelUnlockKey(int level, int mode);
  static std::string VehicleUnlockKey(int vehicle, int family);
  static std::string WatchVideoKey(int index, const std::string& kind);

 private:
  static Prefs& prefs();
  static bool IsTrue(const std::string& key);
};

}  // namespace ps
