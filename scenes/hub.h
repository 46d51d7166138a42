// The service hub: one object tree with the hub's components, built by the
// splash scene and kept across scene loads for the whole run.
#pragma once

#include <array>
#include <string>

namespace ps {

class AdMobSdk;
class FormPoster;
class GameServicesSdk;
class GameObject;
class Runtime;
class VideoAdSdk;

struct HubWiring {
  FormPoster* poster = nullptr;  // the configuration fetch; none: the packaged record
  bool fetchOverHttp = false;    // no poster given: fetch through the runtime's client
  std::string configUrl, appId, imagePathUrl;
  std::string defaultRecordPath;  // empty: content/ads_default.txt
  // The studio's analytics collector and remote values; empty: none.
  std::string analyticsUrl, remoteValuesUrl;
  // The SDKs behind the network adapters (the test networks on the
  // desktop); none: the adapters show nothing.
  AdMobSdk* admob = nullptr;
  VideoAdSdk* videoAds = nullptr;
  // Sign-in, leaderboard and achievements; none: nobody can sign in.
  GameServicesSdk* gameServices = nullptr;
  std::string leaderboardId;
  std::array<std::string, 5> achievementIds;
};

// Builds the tree under one root ("adsParents") and returns the root.
GameObject& BuildHub(Runtime& runtime, const HubWiring& wiring = {});

}  // namespace ps
