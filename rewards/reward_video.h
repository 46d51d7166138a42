// Asking for a reward video. The ad networks play it when an ad controller
// exists; otherwise the simulated video stands in, so a player can still
// earn what a video earns in a build or scene without ads.
#pragma once

namespace ps {

// True when a reward video can only come from the simulated one: there is
// no facade, no ad controller to forward to, or no ad network with an SDK
// to play it.
bool NoAdNetwork();

// The caller sets its own `rewardFor` first; the watched video calls the
// loaded scene controllers back.
void RequestRewardVideo();

}  // namespace ps
