// The service hub: one object tree with the hub's components, built by the
// splash scene and kept across scene loads for the whole run.
#pragma once

#include <string>

namespace ps {

class AdMobSdk;
class FormPoster;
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
  // The SDKs behind the network adapters; none: the adapters show nothing
  // and the simulated reward video stands in.
  AdMobSdk* admob = nullptr;
  VideoAdSdk* videoAds = nullptr;
};

// Builds the tree under one root ("adsParents") and returns the root.
GameObject& BuildHub(Runtime& runtime, const HubWiring& wiring = {});

}  // namespace ps
