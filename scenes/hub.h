// The service hub: one object tree with the hub's components, built by the
// splash scene and kept across scene loads for the whole run.
#pragma once

#include <string>

namespace ps {

class FormPoster;
class GameObject;
class Runtime;

struct HubWiring {
  FormPoster* poster = nullptr;  // the configuration fetch; none: the packaged record
  bool fetchOverHttp = false;    // no poster given: fetch through the runtime's client
  std::string configUrl, appId, imagePathUrl;
  std::string defaultRecordPath;  // empty: content/ads_default.txt
};

// Builds the tree under one root ("adsParents") and returns the root.
GameObject& BuildHub(Runtime& runtime, const HubWiring& wiring = {});

}  // namespace ps
