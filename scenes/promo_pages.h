// The promotion pages on the display host's overlay, laid out as a phone
// game's house-ad pages: the small promo, the full-screen promo, the two
// exit pages and the more-games page. Every picture slot stays hidden until
// its picture has arrived.
#pragma once

namespace ps {

class JAdsHandler;
class Runtime;

// Builds the overlay canvas (its own root, drawn above every other) and
// its camera, the pages, and wires them into the host and its promotions
// (which must be on the host's object already).
void BuildPromoPages(Runtime& rt, JAdsHandler& handler);

}  // namespace ps
