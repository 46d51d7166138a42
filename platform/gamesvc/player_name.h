// The name a player signs in with: the computer's user name unless the
// player gave another, cut to what a leaderboard row shows and what the
// studio server takes.
#pragma once

#include <string>
#include <string_view>

namespace ps::gamesvc {

inline constexpr std::size_t kMaxNameChars = 20;

// Letters, digits, spaces and ".-_" kept, runs of spaces made one, the ends
// trimmed, at most kMaxNameChars; "Player" when nothing is left.
std::string CleanPlayerName(std::string_view raw);

// The OS user name (USER, LOGNAME, the password database), cleaned.
std::string DefaultPlayerName();

}  // namespace ps::gamesvc
