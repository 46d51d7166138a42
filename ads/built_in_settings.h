// The built-in settings (addresses, ad unit and game-service ids) as
// content/settings.json gives them, keys named as the members. None is
// compiled in: what the file lacks is empty, and an empty endpoint makes
// the controller fall back to the packaged record.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ps {

struct BuiltInSettings {
  std::string termsOfUseUrl;
  std::string privacyPolicyUrl;
  std::string imagePathUrl;  // folder of the promotion pictures, ends in "/"
  std::string moreGameUrlAndroid;
  std::string xmlUrlAndroid;  // the ad-configuration endpoint
  std::string appId;          // sent to it as "appid"
  // The studio's analytics collector and remote values; empty: events stay
  // in the store and the remote values keep their defaults.
  std::string analyticsUrl;
  std::string remoteValuesUrl;
  std::string videoAdsAndroidId;
  std::string googleAndroidAppId;
  std::string googleAndroidInterestitialId;
  std::string googleAndroidvideoId;
  std::string googleAndroidRewardedVideoId;
  std::string googleAndroidBannerId;
  std::string youTubeSubUrl;
  std::string facebookPage;
  std::string applovinID;
  std::string googleLeaderBoardAndroidID;
  std::array<std::string, 5> googleAchievementIDs;  // by achievement index
  // The studio server's leaderboard and achievements; empty: kept on this
  // computer only.
  std::string gameServicesUrl;
  // The iOS counterparts, carried for completeness; nothing reads them.
  std::string moreGameUrlIOS;
  std::string videoAdsIOSId;
  std::string iOSLeaderBoardAndroidID;
  std::array<std::string, 5> iOSAchievementIDs;
  std::string googleIOSAppId;
  std::string googleIOSBannerId;
  std::string googleIOSInterestitialId;
  std::string googleIOSRewardedVideoId;
  std::string googleIOSInterestitialVideoId;

  bool operator==(const BuiltInSettings&) const = default;
};

struct SettingsRead {
  BuiltInSettings settings;
  // Empty when the text was usable as a whole ("not valid JSON", "expected
  // an object", ...); a single bad key is logged and left empty instead.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Parses settings text through the JSON guard. Unknown keys, values that are
// not text (or not five texts for the achievement lists) and missing keys
// are each logged once, naming `source`.
SettingsRead ReadBuiltInSettings(std::string_view text, std::string_view source);

// The settings of `path`. When that file cannot be read or parsed, one line
// is logged and `fallbackPath` is read instead (the packaged file when a
// --settings file is bad); when that fails too, every setting is empty.
BuiltInSettings LoadBuiltInSettings(const std::string& path, const std::string& fallbackPath);

}  // namespace ps
