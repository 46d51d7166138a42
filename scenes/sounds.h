// The named sound resources: each builds an object that plays its clip once
// and removes itself.
#pragma once

namespace ps {

void RegisterSoundResources();

}  // namespace ps
