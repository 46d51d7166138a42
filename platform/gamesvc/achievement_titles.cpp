/*
 * Starts from numbered defaults and replaces either all five titles or none. A file that cannot be
 * read, does not parse or holds one bad entry ends at the same log line, with the reason in `why`.
 */
#include "platform/gamesvc/achievement_titles.h"

#include "core/json_read.h"
#include "core/log.h"

namespace ps::gamesvc {

std::array<std::string, 5> LoadAchievementTitles(const std::string& path) {
  std::array<std::string, 5> titles;
  for (std::size_t i = 0; i < titles.size(); ++i)
    titles[i] = "Achievement " + std::to_string(i + 1);
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (text) {
    json_read::Parsed parsed = json_read::Parse(*text);
    const nlohmann::json* list = nullptr;
    if (parsed.ok() && parsed.value.is_object())
      if (auto it = parsed.value.find("titles"); it != parsed.value.end()) list = &*it;
    // The loop below tests `ok` first, so a missing or wrongly sized list is never indexed. The
    // limit of 64 counts bytes, so accented letters in UTF-8 use up more than one each.
    bool ok = list && list->is_array() && list->size() == titles.size();
    for (std::size_t i = 0; ok && i < titles.size(); ++i)
      ok = (*list)[i].is_string() && !(*list)[i].get<std::string>().empty() &&
           (*list)[i].get<std::string>().size() <= 64;
    if (ok) {
      for (std::size_t i = 0; i < titles.size(); ++i) titles[i] = (*list)[i].get<std::string>();
      return titles;
    }
    why = parsed.ok() ? "expected {\"titles\": five texts of at most 64 bytes}" : parsed.error;
  }
  log::ErrorOnce("gamesvc.titles", path + ": " + why + "; the achievements go by number");
  return titles;
}

}  // namespace ps::gamesvc
