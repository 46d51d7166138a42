// The test networks' ad pages, drawn by the game's own UI on canvases above
// every scene's: full-screen pages (an interstitial card, an interstitial
// video, a rewarded video) and the banner strip. Their controls have names
// scripts tap: `adCloseBtn` (a card's after a short wait, a video's once it
// has run) and `adSkipBtn` (a rewarded video's early close, which earns
// nothing). A closed card reports closed(true): nothing of it was cut short.
#pragma once

#include <memory>

#include "core/ad_page_host.h"

namespace ps {

class Runtime;

// The pages live in `runtime` (kept across scene loads) and must go before it.
std::unique_ptr<AdPageHost> MakeAdPageHost(Runtime& runtime);

}  // namespace ps
