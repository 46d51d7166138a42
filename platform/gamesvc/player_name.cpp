/*
 * Filters a raw name byte by byte into a short plain ASCII one that is never empty, and puts the
 * system's user name through the same filter.
 */
#include "platform/gamesvc/player_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ps::gamesvc {
namespace {

bool Kept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '.' || c == '-' || c == '_';
}

}  // namespace

std::string CleanPlayerName(std::string_view raw) {
  std::string out;
  for (char c : raw) {
    if (c == '\t') c = ' ';
    if (!Kept(c)) continue;
    // Skipping a space at the start or after another leaves at most one at the end for the trim: "
    // Al  Bo! " gives "Al Bo".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    if (out.size() >= kMaxNameChars) break;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? "Player" : out;
}

std::string DefaultPlayerName() {
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var); v && *v) return CleanPlayerName(v);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return CleanPlayerName(pw->pw_name);
  return "Player";
}

}  // namespace ps::gamesvc
