#include "data/pref_set_up_manager.h"

#include "core/runtime.h"

namespace ps {

void PrefSetUpManager::Awake() {
  Prefs& p = runtime().prefs();
  if (p.GetInt("FirstTime", 0) > 0) return;

  const DateTimeSource& clock = runtime().dateTime();
  nextTime = clock.Now();
  const std::string now = FormatDateTime(nextTime);
  // Each value with added hours is taken from the time at which it is written.
  auto later = [&clock](int hours) { return FormatDateTime(AddHours(clock.Now(), hours)); };

  // All or none: a first run killed half-way must not leave the flag without
  // the values it stands for.
  PrefsBatch batch(p);
  p.SetInt("FirstTime", 1);
  p.SetInt("Level", 1);
  for (const char* k : {"videoDiamondTime", "videoMovesTime"}) p.SetString(k, now);
  p.SetInt("CurrentLive", 5);
  for (const char* k : {"DiamondVideo", "videoMoves"}) p.SetInt(k, 1);
  for (const char* k : {"RateTime", "CurrentLiveTime", "FreeLootNextTime", "DailyReward",
                        "TrainingNextTime", "FreePowerNextTime", "FreeCoinsNextTime",
                        "FreeGemsNextTime", "DailyChallengeNextTime", "CarSessionEnd"})
    p.SetString(k, now);
  for (const char* k : {"Bonus1NextTime", "ChargeSubTime", "RentGun"}) p.SetString(k, later(0));
  p.SetString("Bonus2NextTime", later(24));
  p.SetString("CarSession", later(8));
  p.SetString("Bonus3NextTime", later(48));
  p.SetString("Bonus4NextTime", later(72));
  p.SetInt("CurrentLives", 4);
  for (const char* k : {"NoOfFreeLoot", "NoOfDailyLoot", "NoOfTraining", "FreeRewardCoins",
                        "FreeRewardPower", "FreeRewardGems", "DailyChallenge"})
    p.SetInt(k, 0);
  p.SetString("Sound", "On");
  p.SetString("Music", "On");
}

}  // namespace ps
