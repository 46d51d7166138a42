// Asking for a reward video. Under the service hub the ad networks play it
// (or nothing does); a scene started on its own, without the hub, has the
// simulated video stand in, so what a video earns can still be tried there.
#pragma once

namespace ps {

// True when a reward video can only come from the simulated one: there is
// no service facade.
bool NoAdNetwork();

// The caller sets its own `rewardFor` first; the watched video calls the
// loaded scene controllers back.
void RequestRewardVideo();

}  // namespace ps
