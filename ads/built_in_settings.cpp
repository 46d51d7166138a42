/*
 * Reads the settings file into a BuiltInSettings through two tables that pair each JSON key with a
 * member. LoadBuiltInSettings tries the given path and then the fallback, and ReadFileLogged turns
 * a failed read or parse into one log line and no value. ReadBuiltInSettings does the parsing and
 * separates two kinds of trouble: text that is no JSON object fails as a whole, while a bad key is
 * only reported and its member stays empty.
 */
#include "ads/built_in_settings.h"

#include <optional>
#include <vector>

#include "core/json_read.h"
#include "core/log.h"

namespace ps {
namespace {

using Text = std::string BuiltInSettings::*;
using TextList = std::array<std::string, 5> BuiltInSettings::*;

// Pairs a key with a pointer to member, so one loop can fill any of the text settings.
struct TextKey {
  const char* name;
  Text member;
};
struct ListKey {
  const char* name;
  TextList member;
};

// A new text setting needs a row here as well as its member; without the row its key is reported
// as "not a setting" and the member stays empty.
constexpr TextKey kTexts[] = {
    {"termsOfUseUrl", &BuiltInSettings::termsOfUseUrl},
    {"privacyPolicyUrl", &BuiltInSettings::privacyPolicyUrl},
    {"imagePathUrl", &BuiltInSettings::imagePathUrl},
    {"moreGameUrlAndroid", &BuiltInSettings::moreGameUrlAndroid},
    {"xmlUrlAndroid", &BuiltInSettings::xmlUrlAndroid},
    {"appId", &BuiltInSettings::appId},
    {"analyticsUrl", &BuiltInSettings::analyticsUrl},
    {"remoteValuesUrl", &BuiltInSettings::remoteValuesUrl},
    {"videoAdsAndroidId", &BuiltInSettings::videoAdsAndroidId},
    {"googleAndroidAppId", &BuiltInSettings::googleAndroidAppId},
    {"googleAndroidInterestitialId", &BuiltInSettings::googleAndroidInterestitialId},
    {"googleAndroidvideoId", &BuiltInSettings::googleAndroidvideoId},
    {"googleAndroidRewardedVideoId", &BuiltInSettings::googleAndroidRewardedVideoId},
    {"googleAndroidBannerId", &BuiltInSettings::googleAndroidBannerId},
    {"youTubeSubUrl", &BuiltInSettings::youTubeSubUrl},
    {"facebookPage", &BuiltInSettings::facebookPage},
    {"applovinID", &BuiltInSettings::applovinID},
    {"googleLeaderBoardAndroidID", &BuiltInSettings::googleLeaderBoardAndroidID},
    {"gameServicesUrl", &BuiltInSettings::gameServicesUrl},
    {"moreGameUrlIOS", &BuiltInSettings::moreGameUrlIOS},
    {"videoAdsIOSId", &BuiltInSettings::videoAdsIOSId},
    {"iOSLeaderBoardAndroidID", &BuiltInSettings::iOSLeaderBoardAndroidID},
    {"googleIOSAppId", &BuiltInSettings::googleIOSAppId},
    {"googleIOSBannerId", &BuiltInSettings::googleIOSBannerId},
    {"googleIOSInterestitialId", &BuiltInSettings::googleIOSInterestitialId},
    {"googleIOSRewardedVideoId", &BuiltInSettings::googleIOSRewardedVideoId},
    {"googleIOSInterestitialVideoId", &BuiltInSettings::googleIOSInterestitialVideoId},
};
constexpr ListKey kLists[] = {
    {"googleAchievementIDs", &BuiltInSettings::googleAchievementIDs},
    {"iOSAchievementIDs", &BuiltInSettings::iOSAchievementIDs},
};

void Report(std::string_view source, const std::string& key, const std::string& why) {
  const std::string where = std::string(source) + ": " + key;
  log::ErrorOnce(where, where + ": " + why);
}

// Checks the size and the type of each item before writing anything, so a bad list leaves `into`
// untouched instead of half filled.
bool ReadList(const nlohmann::json& v, std::array<std::string, 5>& into) {
  if (!v.is_array() || v.size() != into.size()) return false;
  for (const auto& item : v)
    if (!item.is_string()) return false;
  for (std::size_t i = 0; i < into.size(); ++i) into[i] = v[i].get<std::string>();
  return true;
}

// `why` ends up holding the reason of whichever stage failed, the read or the parse. Bad single
// keys do not count as failure, so such a file is still used.
std::optional<BuiltInSettings> ReadFileLogged(const std::string& path) {
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (text) {
    SettingsRead read = ReadBuiltInSettings(*text, path);
    if (read.ok()) return read.settings;
    why = read.error;
  }
  log::ErrorOnce(path, path + ": " + why + "; the built-in settings are not taken from it");
  return std::nullopt;
}

}  // namespace

SettingsRead ReadBuiltInSettings(std::string_view text, std::string_view source) {
  SettingsRead out;
  json_read::Parsed parsed = json_read::Parse(text);
  if (!parsed.ok()) {
    out.error = parsed.error;
    return out;
  }
  // A valid JSON list or number has no keys to look up, so it fails the whole text.
  if (!parsed.value.is_object()) {
    out.error = "expected an object";
    return out;
  }
  // Absent keys are gathered and reported in one line, so an almost empty file does not log one
  // line per setting.
  std::vector<std::string> missing;
  for (const TextKey& k : kTexts) {
    auto it = parsed.value.find(k.name);
    if (it == parsed.value.end())
      missing.push_back(k.name);
    else if (it->is_string())
      out.settings.*k.member = it->get<std::string>();
    else
      Report(source, k.name, "expected a text; left empty");
  }
  for (const ListKey& k : kLists) {
    auto it = parsed.value.find(k.name);
    if (it == parsed.value.end())
      missing.push_back(k.name);
    else if (!ReadList(*it, out.settings.*k.member))
      Report(source, k.name, "expected a list of 5 texts; left empty");
  }
  auto known = [](const std::string& key) {
    for (const TextKey& k : kTexts)
      if (key == k.name) return true;
    for (const ListKey& k : kLists)
      if (key == k.name) return true;
    return false;
  };
  // A misspelt key would otherwise leave its setting empty without a word.
  for (const auto& [key, value] : parsed.value.items())
    if (!known(key)) Report(source, key, "not a setting; ignored");
  if (!missing.empty()) {
    std::string list;
    // The comma is chosen before the name is added, so the first name gets none: "appId,
    // facebookPage".
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    Report(source, "(missing)", list + " not given; left empty");
  }
  return out;
}

// The files are not merged. If `path` parses but lacks a key, that setting stays empty even when
// the fallback has it.
BuiltInSettings LoadBuiltInSettings(const std::string& path, const std::string& fallbackPath) {
  if (std::optional<BuiltInSettings> s = ReadFileLogged(path)) return *s;
  // With equal paths a second read would only repeat the failure.
  if (fallbackPath != path)
    if (std::optional<BuiltInSettings> s = ReadFileLogged(fallbackPath)) return *s;
  return {};
}

}  // namespace ps
