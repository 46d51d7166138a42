/*
 * Pays coins for social actions and keeps the text flags that mark a reward as taken. Both
 * payments add the coins first and refresh the menu's counter after; only PayOnce looks at a flag,
 * and only the exact text "true" counts as set.
 */
#include "ads/social_credit.h"

#include <string>

#include "core/log.h"
#include "core/prefs.h"
#include "core/runtime.h"
#include "data/game_data.h"
#include "data/scene_links.h"
#include "services/j_notification.h"

namespace ps::social {

bool IsSet(std::string_view key) { return Runtime::Get().prefs().GetString(key) == "true"; }

void Set(std::string_view key, const std::string& text) {
  Runtime::Get().prefs().SetString(key, text);
}

bool PayOnce(std::string_view key, int coins) {
  Prefs& prefs = Runtime::Get().prefs();
  {
    // The inner block ends the batch before ShowCoins runs, so the menu is refreshed after the
    // flag and coins are written.
    PrefsBatch batch(prefs);
    if (prefs.GetString(key) == "true") return false;
    prefs.SetString(key, "true");
    GameData::AddCoins(coins);
  }
  ShowCoins();
  return true;
}

void Pay(int coins) {
  GameData::AddCoins(coins);
  ShowCoins();
}

void ShowCoins() {
  if (MenuLink::current) MenuLink::current->UpdateCurrency();
}

void Toast(const std::string& msg) {
  if (JNotification::instance) JNotification::instance->ToastMessage(msg);
}

void OpenAddress(const std::string& address, std::string_view what) {
  if (address.empty()) {
    log::ErrorOnce(std::string("social.") + std::string(what),
                   "no address for " + std::string(what));
    return;
  }
  Runtime::Get().platform().OpenUrl(address);
}

}  // namespace ps::social
