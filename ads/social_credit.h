// The social rewards' keys and payment, shared by the facade and the
// free-coins page.
#pragma once

#include <string_view>

namespace ps::social {

inline constexpr std::string_view kSignInGoogle = "IsSignInGoogleCreditGet";
inline constexpr std::string_view kSignInFacebook = "IsSignInFacebookCreditGet";
inline constexpr std::string_view kWhatsAppGroup = "IsWhatsAppGroupCreditGet";
inline constexpr std::string_view kWhatsAppNormal = "IsWhatsAppNormalCreditGet";
inline constexpr std::string_view kSubscribeChannel = "IsSubscribeChannel";

bool IsSet(std::string_view key);
void Set(std::string_view key, const std::string& text);
// Stores "true" under `key` and adds `coins` together, unless the key is set
// already; false then, and nothing is paid. The key and the coins land as one
// write, so no run sees the coins without the key (which would pay again).
bool PayOnce(std::string_view key, int coins);
// Adds coins that no key guards (the video offer), as the visible counters see them.
void Pay(int coins);
// The menu's coin counter shows the new balance at once; the level's follows by itself.
void ShowCoins();
// A toast through the notification object; nothing without it.
void Toast(const std::string& msg);
// The address is opened through the platform; empty is logged once.
void OpenAddress(const std::string& address, std::string_view what);

}  // namespace ps::social
