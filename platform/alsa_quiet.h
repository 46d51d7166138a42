// Without a sound card, ALSA prints its own lines to stderr (eight of them,
// on every windowed run under Xvfb) before the game can say once that it
// runs silent. The game's message is the one worth reading.
#pragma once

namespace ps {

// Sends ALSA's own error printing nowhere, when the process has ALSA at
// all; looked up at run time, so ALSA need not be there to build or run.
void QuietAlsaErrors();

}  // namespace ps
